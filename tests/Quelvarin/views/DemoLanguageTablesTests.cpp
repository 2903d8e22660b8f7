#include "Quelvarin/views/CardServiceReplies.h"
#include "foundation/StringsTable.h"
#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The demo host ships a table for each of its languages; a text the framework looks up that one of
// them lacks shows in English in the middle of that language's flow. These tests collect the texts
// where the framework keeps them (the reply table, the screens' own lookups) and look for each in
// every table under demo/host.

namespace demo_language_tables_test {

namespace fs = std::filesystem;
using namespace quelvarin;

const fs::path sourceRoot = QUELVARIN_SOURCE_ROOT;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The text of a C++ string literal's body: its escapes (\" \\ \n \uXXXX) undone.
std::string literalText(const std::string& body) {
    std::string text;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 == body.size()) {
            text += body[i];
            continue;
        }
        const char escaped = body[++i];
        if (escaped == 'u' && i + 4 < body.size()) {
            const auto unit = static_cast<char16_t>(std::stoul(body.substr(i + 1, 4), nullptr, 16));
            text += foundation::fromUtf16(std::u16string(1, unit)).value_or("");
            i += 4;
        } else {
            text += escaped == 'n' ? '\n' : escaped;
        }
    }
    return text;
}

const std::regex literalPattern(R"re("((?:[^"\\]|\\.)*)")re");

/// The constant texts `name` is defined as in `source` (`name = "..."`).
std::vector<std::string> constantTexts(const std::string& source, const std::string& name) {
    std::vector<std::string> texts;
    const std::regex definition("\\b" + name + R"re(\s*=\s*"((?:[^"\\]|\\.)*)")re");
    for (std::sregex_iterator it(source.begin(), source.end(), definition), end; it != end; ++it) {
        texts.push_back(literalText((*it)[1]));
    }
    return texts;
}

/// `source` and the framework headers it includes, where the constants it passes are defined.
std::string withIncludedHeaders(const std::string& source) {
    std::string text = source;
    const std::regex include(R"re(#include "(Quelvarin/[^"]+\.h)")re");
    for (std::sregex_iterator it(source.begin(), source.end(), include), end; it != end; ++it) {
        text += readFile(sourceRoot / (*it)[1].str());
    }
    return text;
}

/// What a screen hands the lookup as a whole text: the literals of the argument (both of a choice),
/// or the constant it names. A text built by joining pieces (a configured name and a suffix) is the
/// issuer's, not the framework's.
void collectArgument(const std::string& argument, const std::string& definitions,
                     std::set<std::string>& texts) {
    if (argument.find('+') != std::string::npos) {
        return;
    }
    static const std::regex identifier(R"(\s*([A-Za-z_]\w*)\s*)");
    std::smatch named;
    if (std::regex_match(argument, named, identifier)) {
        for (auto& text : constantTexts(definitions, named[1])) {
            texts.insert(std::move(text));
        }
        return;
    }
    for (std::sregex_iterator it(argument.begin(), argument.end(), literalPattern), end; it != end; ++it) {
        texts.insert(literalText((*it)[1]));
    }
}

/// Every whole text the framework's sources look up in the language table by name.
std::set<std::string> textsTheScreensLookUp() {
    std::set<std::string> texts;
    static const std::regex call(R"(\blocalizedText(?:Untold)?\()");
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot / "Quelvarin")) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        const auto source = readFile(entry.path());
        const auto definitions = withIncludedHeaders(source);
        for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
            // The argument runs to the parenthesis that closes the call.
            std::size_t position = static_cast<std::size_t>(it->position() + it->length());
            const std::size_t start = position;
            for (int depth = 1; position < source.size() && depth > 0; ++position) {
                depth += source[position] == '(' ? 1 : source[position] == ')' ? -1 : 0;
            }
            collectArgument(source.substr(start, position - 1 - start), definitions, texts);
        }
    }
    texts.erase("");
    return texts;
}

/// Every message text of the reply table that a path looks up in the language table.
std::set<std::string> textsOfTheReplyTable() {
    std::set<std::string> texts;
    for (int operation = 0; operation <= static_cast<int>(CardOperation::dailyLimit); ++operation) {
        for (int kind = 0; kind <= static_cast<int>(ReplyCase::otherStatus); ++kind) {
            const auto& path = replyPath(static_cast<CardOperation>(operation), static_cast<ReplyCase>(kind));
            if (path.message == PathMessage::text || path.message == PathMessage::detailMessageOrText) {
                texts.insert(std::string(path.messageText));
            }
        }
    }
    return texts;
}

/// The texts of `texts` that a table of the demo host lacks, each under its table.
std::string missingFromTheDemoTables(const std::set<std::string>& texts) {
    std::string missing;
    std::size_t tables = 0;
    for (const auto& folder : fs::directory_iterator(sourceRoot / "demo" / "host")) {
        if (folder.path().extension() != ".lproj") {
            continue;
        }
        ++tables;
        const auto file = folder.path() / "Localizable.strings";
        const auto table = foundation::StringsTable::load(file);
        if (!table) {
            missing += file.string() + ": not a readable table\n";
            continue;
        }
        for (const auto& text : texts) {
            if (!table->value(text)) {
                missing += folder.path().filename().string() + " lacks \"" + text + "\"\n";
            }
        }
    }
    return tables == 0 ? "no language table under demo/host" : missing;
}

TEST(DemoLanguageTables, HoldEveryMessageOfTheReplyTable) {
    const auto texts = textsOfTheReplyTable();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(missingFromTheDemoTables(texts), "");
}

TEST(DemoLanguageTables, HoldEveryTextTheScreensLookUp) {
    const auto texts = textsTheScreensLookUp();
    // A text passed as a literal, one of a choice, and one passed through a named constant.
    for (const auto* known : {"My Cards", " Transaction has been locked", "Not known"}) {
        EXPECT_EQ(texts.count(known), 1u) << known;
    }
    EXPECT_EQ(missingFromTheDemoTables(texts), "");
}

} // namespace demo_language_tables_test
