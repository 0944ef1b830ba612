#pragma once
// What the report tests share: a starting directory with a small star map, the two
// directory globals pointed at scratch directories for the length of a test, a book
// of a few invented ships, and a printer port that records every byte.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "book/book.h"
#include "system/printer.h"
#include "support/temp_dir.h"

namespace vexlor::testing {

// Points old_dir and new_dir at the given paths; puts the old values back when it goes.
class DirsFor {
public:
    DirsFor(const std::string& start_dir, const std::string& game_dir);
    ~DirsFor();
    DirsFor(const DirsFor&) = delete;
    DirsFor& operator=(const DirsFor&) = delete;

private:
    std::string saved_old_, saved_new_;
};

// Which of the two star-map files to write.
enum class StarMap { both, no_xyplan, no_names, neither };

// Writes xyplan.dat and planet.nm into `dir`: Orlonde at (1010, 980) as planet 2, Vey
// Station at the same place as planet 4, and two planets elsewhere.
void write_star_map(const std::string& dir, StarMap which = StarMap::both);

// Four ships: own ship 1, a sighted ship 4 with heading 0, sighted ship 7 on Vey Station,
// ship 500 with negative x and mass and an empty name; hulls 3, 8, 12 and 105 named.
void fill_sample_book(Book& book);
// The sample book's printed list, written out by hand: ship 4 (heading 0) is left out,
// ship 7 stands where two planets share a position, ship 500 prints its slot number, not
// its id.
extern const std::string sample_list;
void set_hull_name(Book& book, int hull, const std::string& name);
void set_name(ship_entry& entry, const std::string& name);

class CapturePort : public PrinterPort {
public:
    struct Log {
        int status_byte = printer_ready;
        int status_calls = 0;
        int finished_jobs = 0;
        std::string bytes;
        PrintOutcome outcome{PrintOutcome::Kind::printed, "capture"};  // what every job comes to
        std::string trouble = "printer off line";
    };
    explicit CapturePort(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    int status() override;
    std::string trouble() override { return log_->trouble; }
    int send(std::uint8_t byte) override;
    PrintOutcome finish_job() override {
        ++log_->finished_jobs;
        return log_->outcome;
    }

private:
    std::shared_ptr<Log> log_;
};

// Installs a CapturePort for the length of a test; puts the print spooler back after.
class CapturedPrinter {
public:
    CapturedPrinter();
    ~CapturedPrinter() { set_printer_port(nullptr); }
    CapturedPrinter(const CapturedPrinter&) = delete;
    CapturedPrinter& operator=(const CapturedPrinter&) = delete;
    CapturePort::Log& log() { return *log_; }

private:
    std::shared_ptr<CapturePort::Log> log_ = std::make_shared<CapturePort::Log>();
};

}  // namespace vexlor::testing
