#pragma once
// The lock keys of the X server the tests run on, for the tests that run on
// a private X server of their own. Kept apart from the tests because the X
// headers' macros clash with the test framework's names.
#include <optional>

// Whether this program runs on X with the keyboard extension.
bool ServerHasLockKeys();
// Whether the server's keyboard map gives Num Lock a modifier.
bool ServerHasNumLock();
// Locks or unlocks Caps Lock and Num Lock on the server, as pressing the keys
// would; nullopt leaves that key as it is.
void SetServerLockKeys(std::optional<bool> caps, std::optional<bool> num);
