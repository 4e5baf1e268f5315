#include "ScriptHostFixture.h"

#include <js/Transcoding.h>
#include <js/experimental/JSStencil.h>

namespace {

using ScriptExecution = ScriptHostFixture;

// The output of running the path once, as printed.
std::string runAndCapture(ScriptingCore* host, const char* path, bool* ok = nullptr) {
    testing::internal::CaptureStdout();
    const bool result = host->runScriptFile(path);
    if (ok) *ok = result;
    return testing::internal::GetCapturedStdout();
}

// Writes the byte code of `source` as the engine encodes it.
void writeByteCode(JSContext* cx, JSObject* global, const TempFolder& folder, const std::string& name,
                   const std::string& source) {
    JS::RootedObject globalRoot(cx, global);
    JSAutoRealm realm(cx, globalRoot);
    JS::CompileOptions options(cx);
    options.setFileAndLine(name.c_str(), 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    ASSERT_TRUE(text.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed));
    RefPtr<JS::Stencil> stencil = JS::CompileGlobalScriptToStencil(cx, options, text);
    ASSERT_TRUE(stencil);
    JS::TranscodeBuffer buffer;
    ASSERT_EQ(JS::EncodeStencil(cx, stencil, buffer), JS::TranscodeResult::Ok);
    folder.write(name, std::string(reinterpret_cast<const char*>(buffer.begin()), buffer.length()));
}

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

    host->cleanCompiledScript("main.js");
    EXPECT_EQ(host->findCompiledScript("main.js"), nullptr);
    EXPECT_EQ(runAndCapture(host, "main.js"), "JS: second version\n");
}

TEST_F(ScriptExecution, PrefersByteCodeAndKeysItByTheByteCodePath) {
    game.write("main.js", "log('from source');");
    writeByteCode(cx, host->getGlobal(), game, "main.jsc", "log('from byte code');");
    EXPECT_EQ(runAndCapture(host, "main.js"), "JS: from byte code\n");
    EXPECT_EQ(host->getCompiledScriptMap().count("main.jsc"), 1u);
    EXPECT_EQ(host->getCompiledScriptMap().count(game.pathOf("main.js")), 0u);
}

TEST_F(ScriptExecution, FallsBackToSourceWhenByteCodeDoesNotDecode) {
    game.write("main.js", "log('from source');");
    game.write("main.jsc", std::string("\x01\x02\x03 not byte code", 17));
    EXPECT_EQ(runAndCapture(host, "main.js"), "JS: from source\n");
    EXPECT_EQ(host->getCompiledScriptMap().count("main.jsc"), 0u);
    EXPECT_EQ(host->getCompiledScriptMap().count(game.pathOf("main.js")), 1u);
}

TEST_F(ScriptExecution, MissingFileFailsSilentlyAndCachesNothing) {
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
    EXPECT_EQ(host->getCompiledScriptMap().count(full), 1u);
}

TEST_F(ScriptExecution, ReportWithoutFileNamesThePlaceholder) {
    testing::internal::CaptureStdout();
    ScriptingCore::reportScriptError(cx, "Error: lost", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "JS: <no filename=\"filename\">:0:Error: lost\n\n");
}

TEST_F(ScriptExecution, LogLinesAreDroppedWholeWhenTooLong) {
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
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "JS: 42\nJS: ScriptingCore::evalString:1:Error: no\n\n");
}

TEST_F(ScriptExecution, PromiseJobsRunWhenTheHostPumpsThem) {
    testing::internal::CaptureStdout();
    host->evalString("Promise.resolve(5).then(function (v) { log('resolved ' + v); });");
    const std::string beforePump = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    host->runPendingJobs();
    EXPECT_EQ(beforePump, "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "JS: resolved 5\n");
}

} // namespace
