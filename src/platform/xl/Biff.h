/*
 * Gives the BIFF8 record type ids names in an unnamed enum based on uint16_t, so each name
 * converts to an integer at once and can serve as a case label or be compared directly with a
 * record's type.
 */
#pragma once
// The BIFF8 record types that the .xls reader and writer know.

#include <cstdint>

namespace xl::detail {

enum : uint16_t {
    rtFormula = 0x0006,
    rtEof = 0x000A,
    rtDateMode = 0x0022,
    rtFilePass = 0x002F,
    rtFont = 0x0031,
    rtContinue = 0x003C,
    rtWindow1 = 0x003D,
    rtCodepage = 0x0042,
    rtBoundSheet = 0x0085,
    rtMulRk = 0x00BD,
    rtMms = 0x00C1,
    rtRString = 0x00D6,
    rtXf = 0x00E0,
    rtInterfaceHdr = 0x00E1,
    rtInterfaceEnd = 0x00E2,
    rtSst = 0x00FC,
    rtLabelSst = 0x00FD,
    rtExtSst = 0x00FF,
    rtDimensions = 0x0200,
    rtNumber = 0x0203,
    rtLabel = 0x0204,
    rtBoolErr = 0x0205,
    rtString = 0x0207,
    rtWindow2 = 0x023E,
    rtRk = 0x027E,
    rtStyle = 0x0293,
    rtFormat = 0x041E,
    rtBof = 0x0809,
};

} // namespace xl::detail
