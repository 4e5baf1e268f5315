/* Built into every program of a sanitized build, so that the tests, the
 * benchmarks and the client get these options however they are started
 * (ASAN_OPTIONS in the environment still overrides them).
 *
 * intercept_tls_get_addr=0: Mesa's GL driver starts threads whose dynamic
 * thread-local storage LeakSanitizer's tracer cannot walk; with the
 * interception on, the leak check at exit dies in the tracer ("Tracer caught
 * signal 11"), most often on a machine with few cores. */
__attribute__((used, visibility("default")))
const char *__asan_default_options(void)
{
    return "intercept_tls_get_addr=0";
}
