#pragma once
// The most sockets any base of each item kind can have in the game (Lord of Destruction 1.10
// and later). A runeword needs one socket per rune, so it can be made in a kind only when the
// kind reaches that number.

namespace runewords {

// The largest number of sockets of item kind 1..17 ("Armors" ... "Wands"); 0 outside that range.
int maxSockets(int kind) noexcept;

// True when some base of item kind 1..17 can have `sockets` sockets.
bool kindHoldsSockets(int kind, int sockets) noexcept;

} // namespace runewords
