// The tests of this folder run the system's OpenGL driver, which keeps a few
// allocations until exit from a module it has already unloaded, so the leak
// report cannot be told apart by name: leak checking is off for this executable
// only (the other test executables keep it).
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
