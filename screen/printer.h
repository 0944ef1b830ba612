#pragma once
// The first printer port, driven one byte at a time. Behind it sits one small interface:
// the user's print spooler in the program, a capture in tests.

#include <cstdint>
#include <memory>

namespace vexlor {

// Status bits that matter to a caller.
constexpr int printer_timeout = 0x01;
constexpr int printer_io_error = 0x08;
// What a ready printer reports: not busy, selected.
constexpr int printer_ready = 0x90;

// biosprint commands.
constexpr int print_byte = 0;
constexpr int printer_status = 2;

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // The status byte, without sending anything.
    virtual int status() = 0;
    // Sends one byte of the current job (starting one if none is open); the status after it.
    virtual int send(std::uint8_t byte) = 0;
    // Hands the job sent so far over as a whole; nothing happens when no byte was sent.
    virtual void finish_job() = 0;
};

// Installs the port behind biosprint; null puts the print spooler back.
void set_printer_port(std::unique_ptr<PrinterPort> port);

// Command 0 sends `byte` and returns the status, command 2 returns the status only.
// Port 0 is the first printer port; any other port reports a time-out and sends nothing.
int biosprint(int cmd, int byte, int port);
// Ends the current print job on port 0: what was sent is printed now.
void finish_print_job();

}  // namespace vexlor
