#pragma once
// The first printer port, driven one byte at a time. Behind it sits one small interface:
// the user's print spooler in the program, a capture in tests.

#include <cstdint>
#include <memory>
#include <string>

namespace vexlor {

// Status bits that matter to a caller.
constexpr int printer_timeout = 0x01;
constexpr int printer_io_error = 0x08;
// What a ready printer reports: not busy, selected.
constexpr int printer_ready = 0x90;

// biosprint commands.
constexpr int print_byte = 0;
constexpr int printer_status = 2;

// What became of a job once it was handed over.
struct PrintOutcome {
    enum class Kind {
        printed,      // the spooler took it; `detail` is the destination
        failed,       // the spooler refused it; `detail` is its first line of error
        handed_over,  // the spooler is still at it and is left to finish on its own
    };
    Kind kind = Kind::printed;
    std::string detail;
};

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // The status byte, without sending anything.
    virtual int status() = 0;
    // Why the printer is not ready, in a few words ("lp not found").
    virtual std::string trouble() = 0;
    // Sends one byte of the current job (starting one if none is open); the status after it.
    virtual int send(std::uint8_t byte) = 0;
    // Hands the job sent so far over as a whole and says what became of it.
    virtual PrintOutcome finish_job() = 0;
};

// Installs the port behind biosprint; null puts the print spooler back.
void set_printer_port(std::unique_ptr<PrinterPort> port);

// Command 0 sends `byte` and returns the status, command 2 returns the status only.
// Port 0 is the first printer port; any other port reports a time-out and sends nothing.
int biosprint(int cmd, int byte, int port);
// Ends the current print job on port 0: what was sent goes to the printer now.
PrintOutcome finish_print_job();
// Why port 0 is not ready.
std::string printer_trouble();

}  // namespace vexlor
