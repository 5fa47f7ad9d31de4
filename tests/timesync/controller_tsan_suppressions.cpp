// The worker wakes the user-interface thread through Qt's event queue (a queued signal). Qt is not built with
// ThreadSanitizer, so the lock that guards that queue is invisible to it, and an event that one thread allocates
// and the other frees looks like a race. Calls made from inside Qt Core are therefore not watched; our own code,
// with its std::mutex and atomics, is. Without ThreadSanitizer this function is never called.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so.6\n";
}
