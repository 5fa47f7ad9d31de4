// The worker hands the end of each run to the user-interface thread through Qt's event queue (a queued call).
// Qt is not built with ThreadSanitizer, so the lock that guards that queue is invisible to it: an event that one
// thread allocates and the other frees looks like a race, and so does the call that TTimeSync::Report packs with
// the run's outcome on the worker and the user-interface thread runs and frees. Calls made from inside Qt Core
// and that packed call are therefore not watched; the rest of our code, with its std::mutex and atomics, is.
// Without ThreadSanitizer this function is never called.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so.6\n"
           "race:TTimeSync::Report\n";
}
