// The reports over the full game: the fleet summary and the printed list.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/bench_game.h"
#include "book/book.h"
#include "reports/saveit.h"
#include "views/summary.h"
#include "screen/headless_terminal.h"
#include "system/printer.h"

namespace vexlor::bench {
namespace {

constexpr int summary_race = 3;
constexpr int summary_hull_types = 25;

// A book like the full game's with 250 ships of `summary_race` spread over 25 hull
// types, the most the summary counts.
std::unique_ptr<Book> book_with_a_big_fleet() {
    const Book& full = bench_book();
    auto book = std::make_unique<Book>(no_files);
    book->entry = full.entry;
    std::copy(&full.hull_name[0][0], &full.hull_name[0][0] + sizeof full.hull_name, &book->hull_name[0][0]);
    book->hull_spec = full.hull_spec;
    for (int slot = 0; slot < book_slots; ++slot) {
        ship_entry& e = book->entry[static_cast<std::size_t>(slot)];
        if (slot % 2 == 1) {
            if (e.owner == summary_race) e.owner = summary_race + 1;
            continue;
        }
        e.owner = summary_race;
        e.hull = static_cast<std::int16_t>(1 + (slot / 2) % summary_hull_types);
    }
    return book;
}

// The whole summary: the race asked for (one key), counted, shown, one key, the screen
// put back.
void BM_SummaryOf25HullTypes(benchmark::State& state) {
    const auto book = book_with_a_big_fleet();
    HeadlessTerminal& keys = use_headless_terminal();
    book->ShowPage();
    for (auto _ : state) {
        keys.plain(static_cast<std::uint8_t>('0' + summary_race));
        keys.plain(' ');
        summary(*book);
    }
}
BENCHMARK(BM_SummaryOf25HullTypes)->Unit(benchmark::kMicrosecond);

// A printer that keeps the job in memory, always ready.
class MemoryPrinter : public PrinterPort {
public:
    explicit MemoryPrinter(std::size_t& job_bytes) : job_bytes_(job_bytes) {}
    int status() override { return printer_ready; }
    int send(std::uint8_t byte) override {
        job_.push_back(static_cast<char>(byte));
        return printer_ready;
    }
    std::string trouble() override { return {}; }
    PrintOutcome finish_job() override {
        job_bytes_ = job_.size();
        job_.clear();  // keeps its room for the next job
        return {PrintOutcome::Kind::printed, "memory"};
    }

private:
    std::string job_;
    std::size_t& job_bytes_;
};

// P: the star map read, a block for every one of the 500 ships, each byte through the
// printer port, and the notice that closes on a key.
void BM_PrintJobOf500Ships(benchmark::State& state) {
    Book& book = bench_book();
    HeadlessTerminal& keys = use_headless_terminal();
    std::size_t job_bytes = 0;
    set_printer_port(std::make_unique<MemoryPrinter>(job_bytes));
    for (auto _ : state) {
        keys.plain(' ');
        PrintData(book);
    }
    set_printer_port(nullptr);
    state.counters["job_bytes"] = static_cast<double>(job_bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * job_bytes));
}
BENCHMARK(BM_PrintJobOf500Ships)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexlor::bench
