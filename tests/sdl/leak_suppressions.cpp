// The font stack keeps process-wide caches that it never frees (fontconfig's
// configuration and patterns, pango's per-thread font maps, glib's type system);
// the leak checker of the sanitizer build would report them at exit. Our own code
// is still checked: only frames inside these libraries are matched.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libharfbuzz.so\n";
}
