// The root window's record of the saved mode and its list of copies.
#include "platform/x11/SavedModeProperty.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// Far more than the record's 40 words or any classroom's copies; a longer property is
// someone else's.
constexpr std::uint32_t kMaxWords = 64;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeReply>;

// Reads from the start without deleting. The length is counted in 32-bit units, so up to 256 bytes
// come back; what is left beyond that shows in the reply's bytes_after.
PropertyReply GetProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    return PropertyReply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, kMaxWords), nullptr));
}

// The property's 32-bit words, when it has the type and format asked for.
std::vector<std::uint32_t> Words(const xcb_get_property_reply_t* reply, xcb_atom_t type)
{
    // A property that does not exist answers with type None and format 0, so it ends here as an
    // empty list, just like one of a foreign type.
    if (!reply || reply->type != type || reply->format != 32) return {};
    const int bytes = xcb_get_property_value_length(reply);
    if (bytes <= 0) return {};
    std::vector<std::uint32_t> words(static_cast<std::size_t>(bytes) / 4);
    // xcb delivers format 32 as packed 32-bit words, where Xlib would hand out longs, so the bytes
    // can be copied as they are.
    std::memcpy(words.data(), xcb_get_property_value(reply), words.size() * 4);
    return words;
}

xcb_atom_t Intern(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie)
{
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : XCB_NONE;
}

} // namespace

bool InternSavedModeAtoms(xcb_connection_t* c, SavedModeAtoms& atoms)
{
    // The 0 lets the server create an atom it does not know yet, so XCB_NONE at the end means that
    // a request failed. All three requests go out before the first reply is awaited, which costs
    // one round trip, not three.
    auto ask = [c](const char* name) { return xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name); };
    const xcb_intern_atom_cookie_t record = ask("_KEPLER_SAVED_MODE");
    const xcb_intern_atom_cookie_t copies = ask("_KEPLER_COPIES");
    const xcb_intern_atom_cookie_t copy = ask("_KEPLER_COPY");
    atoms.record = Intern(c, record);
    atoms.copies = Intern(c, copies);
    atoms.copy = Intern(c, copy);
    return atoms.record != XCB_NONE && atoms.copies != XCB_NONE && atoms.copy != XCB_NONE;
}

xcb_window_t CreateCopyWindow(xcb_connection_t* c, const xcb_screen_t& screen, const SavedModeAtoms& atoms)
{
    // The window is never mapped here; it exists to be found. By default the server destroys a
    // client's windows when its connection closes, even after SIGKILL, so a dead copy's window
    // vanishes by itself. The connection must therefore stay open as long as the copy counts.
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t overrideRedirect = 1;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen.root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    // Marks the window as a copy's. ReadLiveCopies looks only for a word under this atom, so an id
    // that now belongs to some other window does not pass for a copy.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atoms.copy, XCB_ATOM_CARDINAL, 32, 1, &pid);
    return window;
}

std::optional<SavedMode> ReadSavedModeProperty(xcb_connection_t* c, xcb_window_t root, const SavedModeAtoms& atoms)
{
    const PropertyReply reply = GetProperty(c, root, atoms.record, XCB_ATOM_CARDINAL);
    // Bytes left over mean more than kMaxWords, which no record has, so the part that was read is
    // not even parsed.
    if (!reply || reply->bytes_after != 0) return std::nullopt;
    const std::vector<std::uint32_t> words = Words(reply.get(), XCB_ATOM_CARDINAL);
    return ParseSavedMode(words.data(), words.size());
}

void WriteSavedModeProperty(xcb_connection_t* c, xcb_window_t root, const SavedModeAtoms& atoms, const SavedMode& saved)
{
    const std::vector<std::uint32_t> words = SerializeSavedMode(saved);
    // Only queued, like the other changes in these functions: the caller has to flush the
    // connection or wait for a later reply before it can rely on them.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atoms.record, XCB_ATOM_CARDINAL, 32,
                        static_cast<std::uint32_t>(words.size()), words.data());
}

std::vector<xcb_window_t> ReadLiveCopies(xcb_connection_t* c, xcb_window_t root, const SavedModeAtoms& atoms,
                                         xcb_window_t self)
{
    std::vector<xcb_window_t> listed = Words(GetProperty(c, root, atoms.copies, XCB_ATOM_WINDOW).get(), XCB_ATOM_WINDOW);
    // Sorting brings equal ids together for unique, so a copy listed twice counts once. The
    // caller's own window is taken out, so an empty result means that no other copy is alive.
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    listed.erase(std::remove(listed.begin(), listed.end(), self), listed.end());
    // Every window asked at once: one round trip for the whole list. A window that is gone
    // answers with an error, which comes back here as no reply.
    std::vector<xcb_get_property_cookie_t> cookies;
    for (const xcb_window_t window : listed)
        cookies.push_back(xcb_get_property(c, 0, window, atoms.copy, XCB_ATOM_CARDINAL, 0, 1));
    std::vector<xcb_window_t> live;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        xcb_generic_error_t* error = nullptr;
        const PropertyReply reply(xcb_get_property_reply(c, cookies[i], &error));
        // An error is a block of its own that the caller frees; free accepts the null that stays
        // when the window answered.
        std::free(error);
        if (!Words(reply.get(), XCB_ATOM_CARDINAL).empty()) live.push_back(listed[i]);
    }
    return live;
}

void WriteCopies(xcb_connection_t* c, xcb_window_t root, const SavedModeAtoms& atoms,
                 const std::vector<xcb_window_t>& copies)
{
    // With nobody left, the property goes away entirely instead of staying on the root window as
    // an empty list.
    if (copies.empty()) {
        xcb_delete_property(c, root, atoms.copies);
        return;
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atoms.copies, XCB_ATOM_WINDOW, 32,
                        static_cast<std::uint32_t>(copies.size()), copies.data());
}

// Deleting a property that is not there is no error in the X protocol, so this may be called
// whether or not both exist.
void DeleteSavedModeProperties(xcb_connection_t* c, xcb_window_t root, const SavedModeAtoms& atoms)
{
    xcb_delete_property(c, root, atoms.record);
    xcb_delete_property(c, root, atoms.copies);
}
