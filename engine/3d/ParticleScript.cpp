/*
 * Parses script text into a tree of blocks and their properties. The reader splits the text into
 * lines of words and feeds them in order to a builder, which holds a run of words back until it is
 * clear what follows: before a "{" it names a new block, otherwise it becomes a property of the
 * innermost open block. Each line has to be closed with lineEnd() and the whole text with
 * finish(). The first error ends the read.
 */
#include "3d/ParticleScript.h"

#include <sstream>

namespace cocos2d {

// Null means that the key is absent, an empty list that it stands there without values. Of
// repeated keys the first is returned.
const std::vector<std::string>* ScriptBlock::find(const std::string& key) const {
    for (const Property& property : properties) {
        if (property.key == key) return &property.values;
    }
    return nullptr;
}

namespace {

// One line of words and braces, comments cut; braces stand as words of their own.
std::vector<std::string> scriptWords(std::string line) {
    // The comment goes first, so braces inside it do not count: "emitter Box{ // {" becomes
    // "emitter", "Box", "{".
    const size_t comment = line.find("//");
    if (comment != std::string::npos) line.resize(comment);
    std::string spaced;
    for (char c : line) {
        if (c == '{' || c == '}') {
            spaced += ' ';
            spaced += c;
            spaced += ' ';
        } else {
            spaced += c == '\r' || c == '\t' ? ' ' : c;
        }
    }
    std::vector<std::string> words;
    std::istringstream in(spaced);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

std::string lineMessage(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

class ScriptTreeBuilder {
public:
    explicit ScriptTreeBuilder(std::vector<ScriptBlock>* top) : top_(top) {}

    bool words(const std::vector<std::string>& words, int line, std::string* error) {
        size_t at = 0;
        while (at < words.size()) {
            if (words[at] == "{") {
                if (!openPending(line, error)) return false;
                ++at;
            } else if (words[at] == "}") {
                // Words before a "}" on the same line have not met a line end yet, so they are
                // stored before the block closes; in "{ angle 5 }" the property would otherwise
                // miss its block.
                if (!flushPending(line, error)) return false;
                if (stack_.empty()) {
                    *error = lineMessage(line, "\"}\" without a block");
                    return false;
                }
                stack_.pop_back();
                ++at;
            } else {
                if (!flushPending(line, error)) return false;
                size_t end = at;
                while (end < words.size() && words[end] != "{" && words[end] != "}") ++end;
                pending_.assign(words.begin() + static_cast<long>(at), words.begin() + static_cast<long>(end));
                pendingLine_ = line;
                at = end;
            }
        }
        return true;
    }

    // A line's words become a property unless a brace follows (perhaps on a later line).
    bool lineEnd(const std::string& nextWord, int line, std::string* error) {
        if (pending_.empty() || nextWord == "{") return true;
        return flushPending(line, error);
    }

    bool finish(int line, std::string* error) {
        if (!flushPending(line, error)) return false;
        if (!stack_.empty()) {
            *error = lineMessage(line, "a block is not closed");
            return false;
        }
        return true;
    }

private:
    bool count(int line, std::string* error) {
        // Blocks and properties share this one count, which bounds the size of the whole tree.
        if (++entries_ <= ParticleScriptReader::maxEntries) return true;
        *error = lineMessage(line, "too many entries");
        return false;
    }

    bool openPending(int line, std::string* error) {
        if (pending_.empty()) {
            *error = lineMessage(line, "\"{\" without a block name");
            return false;
        }
        if (static_cast<int>(stack_.size()) >= ParticleScriptReader::maxDepth) {
            *error = lineMessage(line, "blocks nested too deep");
            return false;
        }
        if (!count(line, error)) return false;
        ScriptBlock block;
        block.type = pending_[0];
        block.names.assign(pending_.begin() + 1, pending_.end());
        // The line of the name, not of the brace, which may stand further down.
        block.line = pendingLine_;
        std::vector<ScriptBlock>& into = stack_.empty() ? *top_ : stack_.back()->blocks;
        into.push_back(std::move(block));
        stack_.push_back(&into.back());
        pending_.clear();
        return true;
    }

    bool flushPending(int line, std::string* error) {
        if (pending_.empty()) return true;
        // The top level holds blocks only. The message names the line where the words stood, which
        // may be earlier than `line`.
        if (stack_.empty()) {
            *error = lineMessage(pendingLine_, "\"" + pending_[0] + "\" outside any block");
            return false;
        }
        if (!count(line, error)) return false;
        ScriptBlock::Property property;
        property.key = pending_[0];
        property.values.assign(pending_.begin() + 1, pending_.end());
        property.line = pendingLine_;
        stack_.back()->properties.push_back(std::move(property));
        pending_.clear();
        return true;
    }

    std::vector<ScriptBlock>* top_;
    // Blocks being filled; each points into its parent's list, which grows
    // only while that block is the innermost open one (its own entries).
    std::vector<ScriptBlock*> stack_;
    std::vector<std::string> pending_;
    int pendingLine_ = 0;
    size_t entries_ = 0;
};

} // namespace

bool ParticleScriptReader::read(const std::string& text, std::vector<ScriptBlock>* blocks, std::string* error) {
    if (text.size() > maxTextSize) {
        *error = "the text is larger than " + std::to_string(maxTextSize) + " bytes";
        return false;
    }
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(scriptWords(line));
    // The first word of the lines after each line.
    std::vector<std::string> nextWord(lines.size());
    // Filled from the end, so an empty line passes on the word found below it. For the lines
    // "system a", "" and "{" the first gets "{", and its words stay pending until the block opens.
    // The last line keeps an empty word, which makes its words a property.
    for (size_t i = lines.size(); i-- > 1;) nextWord[i - 1] = lines[i].empty() ? nextWord[i] : lines[i][0];
    // The tree is built aside, so `blocks` keeps its old content when the read fails.
    std::vector<ScriptBlock> read;
    ScriptTreeBuilder builder(&read);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (!builder.words(lines[i], number, error)) return false;
        if (!builder.lineEnd(nextWord[i], number, error)) return false;
    }
    // Catches blocks still open at the end of the text, which no single line can show.
    if (!builder.finish(static_cast<int>(lines.size()), error)) return false;
    *blocks = std::move(read);
    return true;
}

} // namespace cocos2d
