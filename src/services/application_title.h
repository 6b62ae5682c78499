#pragma once
// The title of every message box and input box that sets none of its own.
inline constexpr const char16_t* ApplicationTitle = u"quistels varnello";
