// The "visible" half of a control coming into view or going out of it, which Qt 6.4's
// AT-SPI bridge never sends (private to the platform layer).
//
// The bridge turns ObjectShow and ObjectHide into a change of the "showing" state only.
// A screen reader keeps an object's states from when it first saw it and then follows the
// changes it is told, so an object first seen hidden (a page built hidden while the reader
// runs) stays without VISIBLE for good once shown, and Orca 43 passes over whatever is not
// both showing and visible: its flat review of such a page finds nothing, its debug log
// says "[panel | ...] is not showing and visible". This sends the missing state change on
// the bridge's own connection to the accessibility bus, as the bridge would.
#pragma once

class QAccessibleInterface;

void SendVisibleState(QAccessibleInterface* iface, bool visible);
