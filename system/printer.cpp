/*
 * Keeps the single port behind biosprint and builds the print spooler on first use, so a port
 * installed earlier is used in its place.
 */
#include "system/printer.h"

#include "system/print_spooler.h"

namespace vexlor {
namespace {

std::unique_ptr<PrinterPort> installed;

PrinterPort& first_port() {
    if (!installed) installed = make_print_spooler();
    return *installed;
}

}  // namespace

void set_printer_port(std::unique_ptr<PrinterPort> port) { installed = std::move(port); }

int biosprint(int cmd, int byte, int port) {
    if (port != 0) return printer_timeout;
    // Only the low eight bits go out: 0x141 is sent as 0x41.
    if (cmd == print_byte) return first_port().send(static_cast<std::uint8_t>(byte));
    return first_port().status();
}

PrintOutcome finish_print_job() { return first_port().finish_job(); }

std::string printer_trouble() { return first_port().trouble(); }

}  // namespace vexlor
