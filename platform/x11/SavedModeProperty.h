// The saved display mode and the copies of the program that share it, kept on the root
// window so that copies which run at the same time end with the mode from before the
// first of them.
//
//   _KEPLER_SAVED_MODE  CARDINAL/32 on the root: the record of SavedMode.h
//   _KEPLER_COPIES      WINDOW/32 on the root: one window per copy that shares it
//   _KEPLER_COPY        CARDINAL/32 on each such window: the copy's process id
//
// Each copy's window lives on a connection that the copy keeps until it ends, so the
// server destroys it when the copy dies in any way, SIGKILL too: a window in the list
// that is gone, or that does not carry _KEPLER_COPY (an id the server gave out again),
// is a copy no longer running. Other programs can write these properties, so what is read
// is checked (SavedMode.h) and bounded. The callers hold the server grab around a read and
// the writes that follow it.
//
// Private to the platform layer.
#pragma once

#include <optional>
#include <vector>

#include <xcb/xcb.h>

#include "platform/x11/SavedMode.h"

struct SavedModeAtoms {
    xcb_atom_t record = XCB_NONE;
    xcb_atom_t copies = XCB_NONE;
    xcb_atom_t copy = XCB_NONE;
};

// False when the server does not answer.
bool InternSavedModeAtoms(xcb_connection_t* connection, SavedModeAtoms& atoms);

// A window of this copy for the list: unmapped, input-only, marked with the process id.
xcb_window_t CreateCopyWindow(xcb_connection_t* connection, const xcb_screen_t& screen, const SavedModeAtoms& atoms);

// The record on the root window, if there is a valid one.
std::optional<SavedMode> ReadSavedModeProperty(xcb_connection_t* connection, xcb_window_t root,
                                               const SavedModeAtoms& atoms);
void WriteSavedModeProperty(xcb_connection_t* connection, xcb_window_t root, const SavedModeAtoms& atoms,
                            const SavedMode& saved);

// The copies in the list that still run, `self` left out.
std::vector<xcb_window_t> ReadLiveCopies(xcb_connection_t* connection, xcb_window_t root, const SavedModeAtoms& atoms,
                                         xcb_window_t self);
// Writes the list; an empty one removes it.
void WriteCopies(xcb_connection_t* connection, xcb_window_t root, const SavedModeAtoms& atoms,
                 const std::vector<xcb_window_t>& copies);

// Removes both root properties.
void DeleteSavedModeProperties(xcb_connection_t* connection, xcb_window_t root, const SavedModeAtoms& atoms);
