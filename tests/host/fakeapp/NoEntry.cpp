// A library without the entry point the host looks for.
extern "C" __attribute__((visibility("default"))) int NotCreateApp() { return 0; }
