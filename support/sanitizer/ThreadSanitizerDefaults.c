/* Built into every program of a ThreadSanitizer build, so that the tests, the
 * client they start and any program run by hand get these options however
 * they are started (TSAN_OPTIONS in the environment still overrides them).
 *
 * The suppressions leave out what happens inside the libraries that are not
 * built with the sanitizer (see the file). A report ends the program at once,
 * so that a test fails even when nothing it checks goes wrong after it. */
__attribute__((used, visibility("default")))
const char *__tsan_default_options(void)
{
    return "halt_on_error=1:second_deadlock_stack=1:suppressions=" CLIENT_TSAN_SUPPRESSIONS;
}
