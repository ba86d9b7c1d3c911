#pragma once

#include <string>

// The locale the player's desktop session asks messages in, such as "ja_JP.UTF-8", or empty
// when it names none. On Linux the environment decides, in the order the C library gives it
// for messages: LC_ALL, then LC_MESSAGES, then LANG, the first that is set and not empty.
// Where none is set, the first of the engine's preferred locales of the session is taken,
// which covers the desktops that keep the language elsewhere.
std::string SystemLocale();
