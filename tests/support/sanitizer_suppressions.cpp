// Leak reports the sanitizer build leaves out: blocks the display libraries (D-Bus, X11,
// SDL, Mesa and its LLVM) keep until the process ends. The game's own leaks still count.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n"
         "leak:libSDL2-2.0.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM-15.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libglapi.so\n"
         "leak:libfontconfig.so\n";
}
#endif
