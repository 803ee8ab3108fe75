#pragma once
// The toolkit and its libraries keep caches for the life of the process:
// the leak checker passes over them. Included by one file of each test
// executable that starts the toolkit.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgtk-3\nleak:libgdk-3\nleak:libglib-2.0\nleak:libgobject-2.0\nleak:libfontconfig\n"
           "leak:libpango\nleak:libcairo\nleak:libharfbuzz\nleak:libgio-2.0\nleak:libX11\nleak:libatk\n"
           "leak:libwx_gtk3u_core\nleak:libwx_baseu\nleak:libdbus\nleak:libepoxy\n";
}
