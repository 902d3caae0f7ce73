// Starting and leaving graphics mode, the error code and its messages. Only the built-in
// EGA/VGA driver exists: no driver files are ever loaded, so a driver that was not registered
// is reported as a missing file.
#include "gfx/graphics.h"
#include "gfx/graphics_context.h"
#include "machine/machine.h"

namespace gfx {
namespace {

// The driver numbers a program may name (CGA 1 to PC3270 10); only the VGA one is built in.
constexpr int kFirstDriver = 1;
constexpr int kLastDriver = 10;

bool MonochromeAdapter() {
    machine::Machine& pc = machine::Pc();
    return pc.Options().monochrome ||
           pc.PeekByte(machine::kBiosDataSegment, machine::kBdaVideoMode) ==
               machine::kVideoModeMonoText;
}

// Records a failed start: the code is both the driver's new value and graphresult's.
void FailStart(GraphicsContext& context, int* driver, int code) {
    context.error = code;
    *driver = code;
}

} // namespace

int registerbgidriver(const GraphicsDriver& driver) {
    GraphicsContext& context = Context();
    if (&driver != &kEgaVgaDriver) {
        context.error = kGrInvalidDriver;
        return kGrInvalidDriver;
    }
    context.ega_vga_registered = true;
    return kVgaDriver;
}

void detectgraph(int* driver, int* mode) {
    const bool found = !MonochromeAdapter();
    if (driver != nullptr) {
        *driver = found ? kVgaDriver : kGrNotDetected;
    }
    if (mode != nullptr && found) {
        *mode = kVgaHiMode;
    }
    if (!found) {
        Context().error = kGrNotDetected;
    }
}

void initgraph(int* driver, int* mode, const char* /*path*/) {
    GraphicsContext& context = Context();
    if (driver == nullptr || mode == nullptr) {
        context.error = kGrError;
        return;
    }
    if (*driver == kDetect) {
        detectgraph(driver, mode);
        if (*driver < 0) {
            return;
        }
    }
    if (*driver < 0) {
        // The outcome of a detection that found nothing, handed on.
        FailStart(context, driver, kGrNotDetected);
        return;
    }
    if (*driver < kFirstDriver || *driver > kLastDriver) {
        FailStart(context, driver, kGrInvalidDriver);
        return;
    }
    if (*driver != kVgaDriver || !context.ega_vga_registered) {
        FailStart(context, driver, kGrFileNotFound);
        return;
    }
    if (MonochromeAdapter()) {
        FailStart(context, driver, kGrNotDetected);
        return;
    }
    if (*mode != kVgaHiMode) {
        FailStart(context, driver, kGrInvalidMode);
        return;
    }
    machine::Machine& pc = machine::Pc();
    if (!context.active) {
        // A second initgraph keeps the text mode of the first one to go back to.
        context.text_mode_before = pc.PeekByte(machine::kBiosDataSegment, machine::kBdaVideoMode);
    }
    pc.BiosSetVideoMode(machine::kVideoModeVgaGraphics);
    context.active = true;
    context.colour = kMaxColour;
    context.background = 0;
    context.fill_pattern = kSolidFill;
    context.fill_colour = kMaxColour;
    context.last_arc = {};
    context.error = kGrOk;
}

int graphresult() {
    GraphicsContext& context = Context();
    const int code = context.error;
    context.error = kGrOk;
    return code;
}

const char* grapherrormsg(int code) {
    switch (code) {
    case kGrOk:
        return "No error";
    case kGrNoInitGraph:
        return "Graphics mode not started";
    case kGrNotDetected:
        return "Graphics hardware not detected";
    case kGrFileNotFound:
        return "Device driver file not found";
    case kGrInvalidDriver:
        return "Invalid device driver";
    case kGrInvalidMode:
        return "Graphics mode not supported by the driver";
    case kGrError:
        return "Graphics error";
    default:
        return "Unknown graphics error";
    }
}

void closegraph() {
    GraphicsContext& context = Context();
    if (!context.active) {
        return;
    }
    context.active = false;
    machine::Pc().BiosSetVideoMode(context.text_mode_before);
}

} // namespace gfx
