/*
 * Runs scripts through the host, from files and from strings, and checks three results together:
 * the lines printed, the success flag and the entries left in the compiled-script map. The file
 * tests write into the fixture's game folder, run a path with runAndCapture and then look the
 * script up in the map, where source is keyed by its full path and byte code by its ".jsc" path.
 * Cached entries outlive a run, so a test that changes a file must clean its script before the new
 * content can show. The byte code wrapper and the path cut are checked on their own, without a
 * host.
 */
#include "ByteCodeFile.h"
#include "ScriptHostFixture.h"

#include <cstring>
#include <js/Transcoding.h>
#include <js/experimental/JSStencil.h>

namespace {

using ScriptExecution = ScriptHostFixture;

// The output of running the path once, as printed.
std::string runAndCapture(ScriptingCore* host, const char* path, bool* ok = nullptr) {
    // GoogleTest allows one stdout capture at a time, and GetCapturedStdout below ends this one. A
    // caller must therefore not have a capture of its own open.
    testing::internal::CaptureStdout();
    const bool result = host->runScriptFile(path);
    if (ok) *ok = result;
    return testing::internal::GetCapturedStdout();
}

// Built from the iterator range, so zero bytes inside the byte code are kept.
std::string textOf(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The ".jsc" file of `source`, as the program's encoder writes it.
std::string byteCodeOf(ScriptingCore* host, const std::string& source) {
    // A non-void function cannot use the ASSERT macros, so an empty encoding is recorded as a
    // failure and the empty text is still returned.
    const std::vector<uint8_t> file = host->encodeScript(source, "main.js");
    EXPECT_FALSE(file.empty());
    return textOf(file);
}

TEST(ByteCodeFile, ReadsOnlyFilesWrittenForItsBuild) {
    const uint8_t payload[] = {1, 2, 3, 4, 5};
    const std::vector<uint8_t> file = bytecodefile::wrapPayload(payload, sizeof(payload), "build one");
    ASSERT_EQ(file.size(), bytecodefile::headerSize + sizeof(payload));
    const bytecodefile::Payload read = bytecodefile::readPayload(file.data(), file.size(), "build one");
    ASSERT_EQ(read.size, sizeof(payload));
    EXPECT_EQ(std::memcmp(read.bytes, payload, sizeof(payload)), 0);
    // A refused file shows as null bytes. The refusals here are another build's id, a payload one
    // byte short, a buffer smaller than the header, and no buffer at all.
    EXPECT_EQ(bytecodefile::readPayload(file.data(), file.size(), "build two").bytes, nullptr);
    EXPECT_EQ(bytecodefile::readPayload(file.data(), file.size() - 1, "build one").bytes, nullptr);
    EXPECT_EQ(bytecodefile::readPayload(file.data(), bytecodefile::headerSize - 1, "build one").bytes, nullptr);
    EXPECT_EQ(bytecodefile::readPayload(nullptr, 0, "build one").bytes, nullptr);

    // Wrapped under 40 characters, the payload reads back under the first 32. Build ids must
    // therefore differ within their first 32 characters to be told apart.
    const std::string longId(40, 'x');
    const std::vector<uint8_t> cut = bytecodefile::wrapPayload(payload, sizeof(payload), longId);
    EXPECT_NE(bytecodefile::readPayload(cut.data(), cut.size(), longId.substr(0, 32)).bytes, nullptr)
        << "an id longer than its field is cut";
}

// The last dot of the whole path counts, even one in a folder name: "res.d/app" is cut to "res",
// and "../app" to ".", which gives "..jsc". A path without a dot, or with its last dot at the very
// start as in ".js", is kept whole.
TEST(CutPathAtLastDot, FormsTheByteCodePath) {
    const struct {
        const char* path;
        const char* byteCode;
    } cases[] = {
        {"main.js", "main.jsc"},   {"script/jsb_boot.js", "script/jsb_boot.jsc"},
        {"main.jsc", "main.jsc"},  {"main", "main.jsc"},
        {".js", ".js.jsc"},        {"res.d/app", "res.jsc"},
        {"../app", "..jsc"},       {"a.b.c", "a.b.jsc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cutPathAtLastDot(c.path) + ".jsc", c.byteCode) << c.path;
    }
}

TEST_F(ScriptExecution, CompilesOnceAndRunsTheCachedScriptAgain) {
    const std::string full = game.write("main.js", "log('first version');");
    EXPECT_EQ(runAndCapture(host, "main.js"), "JS: first version\n");
    ASSERT_EQ(host->getCompiledScriptMap().count(full), 1u);

    game.write("main.js", "log('second version');");
    EXPECT_EQ(runAndCapture(host, "main.js"), "JS: first version\n") << "a cached path is not read again";

    // The script is cleaned by the name it was run with, although its map key is the full path.
    // The next run then reads the rewritten file.
    host->cleanCompiledScript("main.js");
    EXPECT_EQ(host->findCompiledScript("main.js"), nullptr);
    EXPECT_EQ(runAndCapture(host, "main.js"), "JS: second version\n");
}

TEST_F(ScriptExecution, PrefersByteCodeAndKeysItByTheByteCodePath) {
    game.write("main.js", "log('from source');");
    game.write("main.jsc", byteCodeOf(host, "log('from byte code');"));
    EXPECT_EQ(runAndCapture(host, "main.js"), "JS: from byte code\n");
    // Byte code is keyed by the short path, source by the full one. The second check shows that
    // the source was not cached along with it.
    EXPECT_EQ(host->getCompiledScriptMap().count("main.jsc"), 1u);
    EXPECT_EQ(host->getCompiledScriptMap().count(game.pathOf("main.js")), 0u);
}

TEST_F(ScriptExecution, FallsBackToSourceWhenByteCodeDoesNotDecode) {
    game.write("main.js", "log('from source');");
    // The explicit length covers the three control bytes and the 14 characters after them.
    game.write("main.jsc", std::string("\x01\x02\x03 not byte code", 17));
    EXPECT_EQ(runAndCapture(host, "main.js"), "JS: from source\n");
    EXPECT_EQ(host->getCompiledScriptMap().count("main.jsc"), 0u);
    EXPECT_EQ(host->getCompiledScriptMap().count(game.pathOf("main.js")), 1u);
}

// The engine decodes its byte code without checking it: a damaged file must
// never reach it. Every single flipped byte, a cut, an extra byte and the
// engine's own encoding without the header all run the source instead.
TEST_F(ScriptExecution, DamagedOrForeignByteCodeRunsTheSource) {
    game.write("main.js", "log('from source');");
    const std::string good = byteCodeOf(host, "log('from byte code'); var list = [1, 2, 3].map(x => x * 2);");
    // These three stand before the flipped copies, so in a failure message "damaged file 3" is the
    // copy with byte 0 flipped, and number i from there on has byte i - 3 flipped.
    std::vector<std::string> damaged = {good.substr(0, good.size() - 1), good + '\0',
                                        good.substr(bytecodefile::headerSize)};
    for (size_t at = 0; at < good.size(); ++at) {
        damaged.push_back(good);
        // XOR with a nonzero mask changes the byte whatever its value, so no copy equals the good
        // file.
        damaged.back()[at] = char(damaged.back()[at] ^ 0x20);
    }
    for (size_t i = 0; i < damaged.size(); ++i) {
        game.write("main.jsc", damaged[i]);
        ASSERT_EQ(runAndCapture(host, "main.js"), "JS: from source\n") << "damaged file " << i;
        // The fallback has just cached the source. Left there, it could answer the next run
        // without the next damaged file being read.
        host->cleanCompiledScript("main.js");
    }
    // The undamaged file runs in the same place, which shows that the damage caused the fallbacks
    // above.
    game.write("main.jsc", good);
    EXPECT_EQ(runAndCapture(host, "main.js"), "JS: from byte code\n");
}

TEST_F(ScriptExecution, MissingFileFailsSilentlyAndCachesNothing) {
    // Starts as true, so the false below must have come from the run.
    bool ok = true;
    EXPECT_EQ(runAndCapture(host, "absent.js", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(host->getCompiledScriptMap().empty());
}

TEST_F(ScriptExecution, CompileErrorIsReportedAndNothingIsCached) {
    const std::string full = game.write("broken.js", "log('x';");
    bool ok = true;
    const std::string output = runAndCapture(host, "broken.js", &ok);
    EXPECT_FALSE(ok);
    // rfind with position 0 matches at the start alone, so this is a prefix test that leaves the
    // engine's wording after "SyntaxError: " open.
    EXPECT_EQ(output.rfind("JS: " + full + ":1:SyntaxError: ", 0), 0u) << output;
    EXPECT_TRUE(host->getCompiledScriptMap().empty());
}

TEST_F(ScriptExecution, RunTimeErrorLogsThePathAndTheReportAndKeepsTheScript) {
    const std::string full = game.write("throws.js", "log('before');\nnull.x;\n");
    bool ok = true;
    const std::string output = runAndCapture(host, "throws.js", &ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(output.find("JS: before\n(evaluatedOK == JS_FALSE) path=throws.js\n"), std::string::npos) << output;
    EXPECT_NE(output.find("JS: " + full + ":2:TypeError: "), std::string::npos) << output;
    EXPECT_TRUE(output.size() > 2 && output.substr(output.size() - 2) == "\n\n") << "a report ends with an empty line";
    // The script compiled before it threw, so it stays cached, unlike one with a syntax error.
    EXPECT_EQ(host->getCompiledScriptMap().count(full), 1u);
}

TEST_F(ScriptExecution, ReportWithoutFileNamesThePlaceholder) {
    testing::internal::CaptureStdout();
    ScriptingCore::reportScriptError(cx, "Error: lost", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "JS: <no filename=\"filename\">:0:Error: lost\n\n");
}

TEST_F(ScriptExecution, LogLinesAreDroppedWholeWhenTooLong) {
    // 16384 characters is the longest message printed. One more drops the line instead of cutting
    // it, and an empty message prints nothing, so one line is expected from three calls.
    const std::string fits(16384, 'a');
    const std::string tooLong(16385, 'b');
    testing::internal::CaptureStdout();
    scriptLog("%s", fits.c_str());
    scriptLog("%s", tooLong.c_str());
    scriptLog("%s", "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "JS: " + fits + "\n");
}

TEST_F(ScriptExecution, EvalStringRunsInTheGlobalAndReportsErrors) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(host->evalString("var evaluated = 6 * 7; log(evaluated);"));
    EXPECT_FALSE(host->evalString("throw new Error('no');"));
    // Code run from a string has no file, so its report carries the name
    // "ScriptingCore::evalString" in place of a path.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "JS: 42\nJS: ScriptingCore::evalString:1:Error: no\n\n");
}

TEST_F(ScriptExecution, PromiseJobsRunWhenTheHostPumpsThem) {
    testing::internal::CaptureStdout();
    // Two captures split the output at the pump: the first must be empty, because the reaction
    // waits in the job queue even though the promise is already resolved.
    host->evalString("Promise.resolve(5).then(function (v) { log('resolved ' + v); });");
    const std::string beforePump = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    host->runPendingJobs();
    EXPECT_EQ(beforePump, "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "JS: resolved 5\n");
}

} // namespace
