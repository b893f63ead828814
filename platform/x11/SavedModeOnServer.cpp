// Reading the primary output's mode and putting a saved one back, over xcb's RandR.
//
// Sections: replies and resources; reading; putting back.
#include "platform/x11/SavedModeOnServer.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <xcb/randr.h>

#include "platform/text/PlainMaths.h"
#include "platform/x11/OtherCrtcsXcb.h"

namespace {

// ---- Replies and resources -----------------------------------------------------------

struct FreeReply {
    // xcb allocates replies with malloc, so they go back through free, never delete.
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// The accessors dereference `reply`, so they may be called only after ReadResources has filled it.
// The arrays they return lie inside the reply and die with this object.
struct Resources {
    Reply<xcb_randr_get_screen_resources_current_reply_t> reply;
    std::vector<xcb_randr_mode_info_t> modes;
    std::vector<std::string> names; // one per mode

    xcb_timestamp_t Config() const { return reply->config_timestamp; }
    const xcb_randr_crtc_t* Crtcs() const { return xcb_randr_get_screen_resources_current_crtcs(reply.get()); }
    int CrtcCount() const { return xcb_randr_get_screen_resources_current_crtcs_length(reply.get()); }
    const xcb_randr_output_t* Outputs() const { return xcb_randr_get_screen_resources_current_outputs(reply.get()); }
    int OutputCount() const { return xcb_randr_get_screen_resources_current_outputs_length(reply.get()); }
};

std::optional<Resources> ReadResources(xcb_connection_t* c, xcb_window_t root)
{
    Resources res;
    res.reply.reset(xcb_randr_get_screen_resources_current_reply(c, xcb_randr_get_screen_resources_current(c, root),
                                                                 nullptr));
    if (!res.reply) return std::nullopt;
    const xcb_randr_mode_info_t* modes = xcb_randr_get_screen_resources_current_modes(res.reply.get());
    const int count = xcb_randr_get_screen_resources_current_modes_length(res.reply.get());
    const auto* names = reinterpret_cast<const char*>(xcb_randr_get_screen_resources_current_names(res.reply.get()));
    const int namesLength = xcb_randr_get_screen_resources_current_names_length(res.reply.get());
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        res.modes.push_back(modes[i]);
        const int length = modes[i].name_len;
        // The names arrive as one block without terminators, in the order of the modes: with
        // "1280x10241024x768" and lengths 9 and 8, the second name starts at offset 9. A length
        // that runs past the block gives an empty name, so that `names` keeps one entry per mode
        // and one index serves both.
        res.names.emplace_back(offset + length <= namesLength ? std::string(names + offset, length) : std::string());
        offset += length;
    }
    return res;
}

// Filled by position, so the order here must follow the fields of SavedModeTimings; nearly all are
// 32-bit numbers, and two swapped ones would still compile.
SavedModeTimings TimingsOf(const xcb_randr_mode_info_t& m, const std::string& name)
{
    return {m.width,       m.height,    m.dot_clock,   m.hsync_start, m.hsync_end, m.htotal, m.hskew,
            m.vsync_start, m.vsync_end, m.vtotal,      m.mode_flags,  name};
}

// Sends the request and waits for its answer, one round trip per call. A request that fails comes
// back as a null reply, which the callers test.
Reply<xcb_randr_get_output_info_reply_t> OutputInfo(xcb_connection_t* c, xcb_randr_output_t output,
                                                   const Resources& res)
{
    return Reply<xcb_randr_get_output_info_reply_t>(
        xcb_randr_get_output_info_reply(c, xcb_randr_get_output_info(c, output, res.Config()), nullptr));
}

Reply<xcb_randr_get_crtc_info_reply_t> CrtcInfo(xcb_connection_t* c, xcb_randr_crtc_t crtc, const Resources& res)
{
    return Reply<xcb_randr_get_crtc_info_reply_t>(
        xcb_randr_get_crtc_info_reply(c, xcb_randr_get_crtc_info(c, crtc, res.Config()), nullptr));
}

// Asks the server for the size now: the xcb_screen_t numbers date from the opening of the
// connection and do not follow a later change.
bool RootSize(xcb_connection_t* c, xcb_window_t root, std::uint32_t& width, std::uint32_t& height)
{
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr));
    if (!g) return false;
    width = g->width;
    height = g->height;
    return true;
}

// Waits until the server has dealt with the request. The cookie must come from a `_checked` call,
// as the error of an unchecked one goes to the event queue instead.
bool Succeeded(xcb_connection_t* c, xcb_void_cookie_t cookie)
{
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    std::free(error);
    return error == nullptr;
}

} // namespace

// ---- Reading -------------------------------------------------------------------------

bool XcbHasRandr13(xcb_connection_t* c)
{
    // This answer belongs to xcb's cache and must not be freed, hence the plain pointer.
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_randr_id);
    if (!ext || !ext->present) return false;
    // The resources-current and output-primary requests used below came with RandR 1.3. A server
    // that answers 1.2 is turned down.
    Reply<xcb_randr_query_version_reply_t> v(
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 3), nullptr));
    return v && (v->major_version > 1 || (v->major_version == 1 && v->minor_version >= 3));
}

std::optional<SavedMode> ReadPrimaryMode(xcb_connection_t* c, xcb_window_t root, const xcb_screen_t& screen)
{
    std::optional<Resources> res = ReadResources(c, root);
    if (!res) return std::nullopt;
    std::vector<xcb_randr_output_t> candidates;
    Reply<xcb_randr_get_output_primary_reply_t> primary(
        xcb_randr_get_output_primary_reply(c, xcb_randr_get_output_primary(c, root), nullptr));
    if (primary && primary->output != XCB_NONE) candidates.push_back(primary->output);
    // The primary output is in the server's list too and may be tried twice. That does no harm: if
    // it was passed over the first time, the loop moves on to the others.
    candidates.insert(candidates.end(), res->Outputs(), res->Outputs() + res->OutputCount());

    for (const xcb_randr_output_t output : candidates) {
        auto info = OutputInfo(c, output, *res);
        if (!info || info->connection != XCB_RANDR_CONNECTION_CONNECTED || info->crtc == XCB_NONE) continue;
        auto crtc = CrtcInfo(c, info->crtc, *res);
        if (!crtc || crtc->mode == XCB_NONE) continue;
        SavedMode saved;
        saved.output = output;
        saved.crtc = info->crtc;
        saved.modeId = crtc->mode;
        saved.x = crtc->x;
        saved.y = crtc->y;
        saved.rotation = crtc->rotation;
        const xcb_randr_output_t* outputs = xcb_randr_get_crtc_info_outputs(crtc.get());
        // Setting a CRTC replaces its whole list of outputs, so outputs that share it are recorded
        // as well; with only `output` named, the others would go dark on the way back.
        saved.crtcOutputs.assign(outputs, outputs + xcb_randr_get_crtc_info_outputs_length(crtc.get()));
        for (std::size_t i = 0; i < res->modes.size(); ++i)
            if (res->modes[i].id == crtc->mode) saved.mode = TimingsOf(res->modes[i], res->names[i]);
        // The root window is the same for every candidate, so a failure here ends the search
        // instead of trying the next output.
        if (!RootSize(c, root, saved.screenWidth, saved.screenHeight)) return std::nullopt;
        saved.mmWidth = screen.width_in_millimeters;
        saved.mmHeight = screen.height_in_millimeters;
        return saved;
    }
    return std::nullopt;
}

// Compares from the CRTC's place to the screen's size and stops at the first difference. A request
// that fails counts as a difference, so true means that everything was read and matched.
bool ShowsSavedMode(xcb_connection_t* c, xcb_window_t root, const xcb_screen_t& screen, const SavedMode& saved)
{
    std::optional<Resources> res = ReadResources(c, root);
    if (!res) return false;
    auto crtc = CrtcInfo(c, saved.crtc, *res);
    if (!crtc || crtc->mode == XCB_NONE || crtc->x != saved.x || crtc->y != saved.y ||
        crtc->rotation != saved.rotation)
        return false;
    const xcb_randr_output_t* outputs = xcb_randr_get_crtc_info_outputs(crtc.get());
    const std::vector<std::uint32_t> shown(outputs, outputs + xcb_randr_get_crtc_info_outputs_length(crtc.get()));
    if (shown != saved.crtcOutputs) return false;
    const auto mode = std::find_if(res->modes.begin(), res->modes.end(),
                                   [&](const xcb_randr_mode_info_t& m) { return m.id == crtc->mode; });
    // Compared by timings and not by id, since a mode that was made again has a new id. The empty
    // name is enough because SameTimings leaves names out.
    if (mode == res->modes.end() || !TimingsOf(*mode, {}).SameTimings(saved.mode)) return false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    return RootSize(c, root, width, height) && width == saved.screenWidth && height == saved.screenHeight &&
           screen.width_in_millimeters == saved.mmWidth && screen.height_in_millimeters == saved.mmHeight;
}

// ---- Putting back --------------------------------------------------------------------

namespace {

// A mode of the output with the saved timings; one of the server's, added to the output;
// or one made from the timings. 0 if none can be had. `changed` says whether the
// server's resources were changed on the way.
xcb_randr_mode_t ModeForOutput(xcb_connection_t* c, xcb_window_t root, const Resources& res, const SavedMode& saved,
                               bool& changed)
{
    // Cleared first, so that a mode found on the output leaves the caller's resources in force
    // without a second reading.
    changed = false;
    auto info = OutputInfo(c, saved.output, res);
    if (!info) return XCB_NONE;
    const xcb_randr_mode_t* own = xcb_randr_get_output_info_modes(info.get());
    const int ownCount = xcb_randr_get_output_info_modes_length(info.get());
    xcb_randr_mode_t found = XCB_NONE;
    for (std::size_t i = 0; i < res.modes.size(); ++i) {
        const xcb_randr_mode_info_t& m = res.modes[i];
        if (!TimingsOf(m, {}).SameTimings(saved.mode)) continue;
        const bool onOutput = std::find(own, own + ownCount, m.id) != own + ownCount;
        // The first match is taken, but the one with the saved id replaces it. If modes 70 and 82
        // have the same timings and 82 was saved, 70 is found first and 82 then takes over; in the
        // other order 82 stays. The id counts only once the timings match.
        if (onOutput && (found == XCB_NONE || m.id == saved.modeId)) found = m.id;
    }
    if (found != XCB_NONE) return found;

    // Removed from the output, or from the server too: the same timings, by its name
    // where that is free.
    xcb_randr_mode_t mode = XCB_NONE;
    // None of these matches is on the output, or the function would have returned above; the last
    // one in the list is taken.
    for (const xcb_randr_mode_info_t& m : res.modes)
        if (TimingsOf(m, {}).SameTimings(saved.mode)) mode = m.id;
    if (mode == XCB_NONE) {
        xcb_randr_mode_info_t made{};
        const SavedModeTimings& t = saved.mode;
        // The protocol carries these sizes and sync positions in 16 bits, so the record's values
        // must not exceed 65535; the dot clock and the flags keep all 32 bits.
        made.width = static_cast<std::uint16_t>(t.width);
        made.height = static_cast<std::uint16_t>(t.height);
        made.dot_clock = t.dotClock;
        made.hsync_start = static_cast<std::uint16_t>(t.hSyncStart);
        made.hsync_end = static_cast<std::uint16_t>(t.hSyncEnd);
        made.htotal = static_cast<std::uint16_t>(t.hTotal);
        made.hskew = static_cast<std::uint16_t>(t.hSkew);
        made.vsync_start = static_cast<std::uint16_t>(t.vSyncStart);
        made.vsync_end = static_cast<std::uint16_t>(t.vSyncEnd);
        made.vtotal = static_cast<std::uint16_t>(t.vTotal);
        made.mode_flags = t.modeFlags;
        const std::string size = std::to_string(t.width) + "x" + std::to_string(t.height);
        // The server refuses a name that is already taken. A mode saved as "1280x1024" is then
        // tried as "1280x1024_restored"; if that fails too, `mode` stays XCB_NONE and nothing has
        // been made.
        for (const std::string& name : {t.name.empty() ? size : t.name, size + "_restored"}) {
            made.name_len = static_cast<std::uint16_t>(name.size());
            Reply<xcb_randr_create_mode_reply_t> created(xcb_randr_create_mode_reply(
                c, xcb_randr_create_mode(c, root, made, made.name_len, name.data()), nullptr));
            if (created && created->mode != XCB_NONE) {
                mode = created->mode;
                break;
            }
        }
    }
    if (mode == XCB_NONE) return XCB_NONE;
    changed = true;
    // A CRTC accepts only modes that its outputs list, so a mode the server merely knows, or one
    // just made, has to be added to the output before it can be set.
    return Succeeded(c, xcb_randr_add_output_mode_checked(c, saved.output, mode)) ? mode : XCB_NONE;
}

std::uint32_t SameDpi(std::uint32_t mm, std::uint32_t px, std::uint32_t newPx)
{
    // 320 mm across 1280 pixels become 480 mm across 1920. The product is formed in double, where
    // it cannot overflow 32 bits, and a width of 0 pixels skips the division.
    return px == 0 ? mm : static_cast<std::uint32_t>(RoundToLong(static_cast<double>(mm) * newPx / px));
}

// The server refuses a size outside its limits and one that would leave an active CRTC partly off
// the screen; the result is then false.
bool SetScreenSize(xcb_connection_t* c, xcb_window_t root, std::uint32_t width, std::uint32_t height,
                   std::uint32_t mmWidth, std::uint32_t mmHeight)
{
    return Succeeded(c, xcb_randr_set_screen_size_checked(c, root, static_cast<std::uint16_t>(width),
                                                          static_cast<std::uint16_t>(height), mmWidth, mmHeight));
}

} // namespace

// Checks the ids, finds or makes the mode, grows the screen if needed, sets the CRTC and gives the
// screen its final size. Each step relies on the one before, and the first failure ends the work
// with the earlier steps left in place.
bool ApplySavedMode(xcb_connection_t* c, xcb_window_t root, const xcb_screen_t&, const SavedMode& saved)
{
    std::optional<Resources> res = ReadResources(c, root);
    if (!res) return false;
    const auto has = [](const auto* first, int count, std::uint32_t id) {
        return std::find(first, first + count, id) != first + count;
    };
    // A saved id may have gone since, for example with an output that was removed. This is tested
    // before anything on the server is changed.
    if (!has(res->Crtcs(), res->CrtcCount(), saved.crtc)) return false;
    for (const std::uint32_t output : saved.crtcOutputs)
        if (!has(res->Outputs(), res->OutputCount(), output)) return false;
    bool changed = false;
    const xcb_randr_mode_t mode = ModeForOutput(c, root, *res, saved, changed);
    if (mode == XCB_NONE) return false;
    // Making a mode, or adding one to the output, changes the resources' time stamp:
    // read them again.
    if (changed) res = ReadResources(c, root);
    if (!res) return false;

    // The saved size, unless another active CRTC now reaches beyond it.
    std::uint32_t width = saved.screenWidth;
    std::uint32_t height = saved.screenHeight;
    // The saved CRTC is left out, as its present size is about to be replaced.
    for (const OtherCrtc& other : OtherCrtcsOverXcb(c, res->Crtcs(), res->CrtcCount(), res->Config(), saved.crtc)) {
        if (!other.active) continue;
        // With a saved screen of 1280x1024 and another CRTC of 1920x1080 at (1280, 0), the screen
        // becomes 3200x1080. The inner max keeps a negative edge from turning into a huge unsigned
        // number.
        width = std::max<std::uint32_t>(width, static_cast<std::uint32_t>(std::max(0, other.x + other.width)));
        height = std::max<std::uint32_t>(height, static_cast<std::uint32_t>(std::max(0, other.y + other.height)));
    }
    std::uint32_t nowWidth = 0;
    std::uint32_t nowHeight = 0;
    if (!RootSize(c, root, nowWidth, nowHeight)) return false;

    // The screen holds every CRTC at every moment: it grows before the CRTC changes and
    // takes its final size after.
    const std::uint32_t holdWidth = std::max(width, nowWidth);
    // From 1024x768 back to 1280x1024 the screen grows here first. From 1920x1080 back to
    // 1280x1024 the held size equals the present one, no request is sent, and only the last call
    // shrinks it.
    const std::uint32_t holdHeight = std::max(height, nowHeight);
    if ((holdWidth != nowWidth || holdHeight != nowHeight) &&
        !SetScreenSize(c, root, holdWidth, holdHeight, SameDpi(saved.mmWidth, saved.screenWidth, holdWidth),
                       SameDpi(saved.mmHeight, saved.screenHeight, holdHeight)))
        return false;
    Reply<xcb_randr_set_crtc_config_reply_t> set(xcb_randr_set_crtc_config_reply(
        c,
        xcb_randr_set_crtc_config(c, saved.crtc, XCB_CURRENT_TIME, res->Config(), static_cast<std::int16_t>(saved.x),
                                  static_cast<std::int16_t>(saved.y), mode, static_cast<std::uint16_t>(saved.rotation),
                                  static_cast<std::uint32_t>(saved.crtcOutputs.size()), saved.crtcOutputs.data()),
        nullptr));
    // A refusal can come as an ordinary reply with another status, such as for an outdated
    // configuration time stamp, so a reply alone does not mean success.
    if (!set || set->status != XCB_RANDR_SET_CONFIG_SUCCESS) return false;
    // Sent even when the pixels are already right, because the millimetres may still differ. At
    // the saved size SameDpi returns the saved millimetres unchanged, as ShowsSavedMode compares
    // them; 320 mm for 1280 pixels become 800 mm if the screen has to stay 3200 wide.
    return SetScreenSize(c, root, width, height, SameDpi(saved.mmWidth, saved.screenWidth, width),
                         SameDpi(saved.mmHeight, saved.screenHeight, height));
}
