// Switches for the end-to-end tests of faults that no pupil can cause on purpose. Only a
// build with tests has them (KEPLER_TEST_SWITCHES, set with BUILD_TESTING): the Debian
// package and every build without tests compile none, so the program's environment
// changes nothing there.
//
//   KEPLER_TEST_STALL=1  the event loop stalls for good at the first paint, with the window
//                        mapped and the display switched: a hang, as a busy accessibility
//                        bridge makes one; signals still reach their handlers
//   KEPLER_TEST_CRASH=1  a store to address 16 at the first paint: a real SIGSEGV
//   KEPLER_TEST_LEAK=1   4242 bytes are allocated and lost at start, for the leak check
#pragma once

// From when the application object exists.
void RunTestSwitches();
