// The few operating-system calls the trainer makes, with the record types and constants
// they take, in the form the program's code expects. Implemented on X11.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;

constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;

constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_FAILED = -1;
constexpr LONG DISP_CHANGE_BADMODE = -2;
constexpr LONG DISP_CHANGE_BADFLAGS = -4;
constexpr LONG DISP_CHANGE_BADPARAM = -5;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// The display-settings record, 156 bytes, fields at their usual offsets.
struct DEVMODEA {
    BYTE dmDeviceName[32];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    BYTE dmPrinterOrDisplayUnion[16];
    std::int16_t dmColor;
    std::int16_t dmDuplex;
    std::int16_t dmYResolution;
    std::int16_t dmTTOption;
    std::int16_t dmCollate;
    BYTE dmFormName[32];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
};
static_assert(sizeof(DEVMODEA) == 156, "DEVMODEA must be 156 bytes");

// Changes the primary display's mode for this session only (flags 0); never writes any
// stored configuration. Returns a DISP_CHANGE_* code. Only the size is taken from the
// record (DM_PELSWIDTH, DM_PELSHEIGHT; a size left out stays as it is), in the window's
// own pixels: on a screen that Qt scales by a device pixel ratio, the mode is that size
// times the ratio, so that a window of the asked width fills it. The colour depth
// and the refresh rate stay the system's choice. A null record with flags 0 asks for the
// stored settings: nothing is ever stored, so that succeeds without a change. Other flags
// give DISP_CHANGE_BADFLAGS. The first request keeps the mode found then for the way back,
// and a later request for the size found then puts exactly that mode back, rate and
// millimetres included; of several copies of the program, only the last to ask does
// (DisplayRequestRestore.h).
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

// Test seam: while a hook is set, ChangeDisplaySettingsA hands its arguments to it and
// returns its result instead of touching the display. Returns the hook it replaces;
// nullptr restores the real call.
using ChangeDisplaySettingsHook = LONG (*)(DEVMODEA* mode, DWORD flags);
ChangeDisplaySettingsHook SetChangeDisplaySettingsHook(ChangeDisplaySettingsHook hook);

// SM_CXSCREEN / SM_CYSCREEN: the primary display's size in the window's own pixels (the
// display's pixels divided by Qt's device pixel ratio), read at the moment of the call.
// Other indices give 0.
int GetSystemMetrics(int index);
