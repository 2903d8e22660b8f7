/*
 * Turns HTML into attributed text: libxml2's forgiving parser builds a tree, a depth-first walk
 * passes each element's attributes down to its text, and a builder joins the pieces. The builder
 * keeps the plain text written so far beside the pieces, so that spaces collapse and line breaks
 * stay single across pieces, and it trims the end when finished.
 */
#include "foundation/HtmlImport.h"

#include "foundation/Icu.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <limits>
#include <memory>
#include <set>
#include <string>

namespace foundation::inline quelvarin_platform {

namespace {
// Non-breaking spaces and other bytes count as text.
bool isHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string lowerName(const xmlChar* name) {
    std::string text(reinterpret_cast<const char*>(name));
    for (char& c : text) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return text;
}

// Collects text pieces with their attributes while walking the parsed tree.
class Builder {
public:
    void text(std::string_view content, const TextAttributes& attributes) {
        // Each run of spaces, tabs and line ends becomes one space.
        std::string collapsed;
        for (const char c : content) {
            if (!isHtmlSpace(c)) {
                collapsed += c;
            } else if (!endsWithSpace(collapsed)) {
                collapsed += ' ';
            }
        }
        // A leading space is dropped at the start, after a line break or after a space, so spaces
        // never double across pieces.
        if (!collapsed.empty() && collapsed.front() == ' ' && atLineStartOrSpace()) {
            collapsed.erase(0, 1);
        }
        append(collapsed, attributes);
    }

    void lineBreak(const TextAttributes& attributes) {
        dropTrailingSpace();
        append("\n", attributes);
    }

    // Puts what follows on a line of its own.
    void blockBoundary(const TextAttributes& attributes) {
        dropTrailingSpace();
        // No break is added at the very start or right after another one, so nested blocks such as
        // an li inside a ul give one break.
        if (!plain_.empty() && plain_.back() != '\n') {
            append("\n", attributes);
        }
    }

    AttributedString finish() {
        // Trailing spaces and line breaks are trimmed from the end; a piece left empty is removed,
        // and the one before it is trimmed too.
        while (!pieces_.empty()) {
            auto& last = pieces_.back().first;
            while (!last.empty() && (last.back() == '\n' || last.back() == ' ')) {
                last.pop_back();
            }
            if (!last.empty()) {
                break;
            }
            pieces_.pop_back();
        }
        AttributedString result;
        for (const auto& [text, attributes] : pieces_) {
            result.append(text, attributes);
        }
        return result;
    }

private:
    static bool endsWithSpace(const std::string& text) { return !text.empty() && text.back() == ' '; }
    bool atLineStartOrSpace() const {
        return plain_.empty() || plain_.back() == '\n' || plain_.back() == ' ';
    }

    void dropTrailingSpace() {
        // Takes one space off both the last piece and plain_, keeping the two in step.
        if (!pieces_.empty() && endsWithSpace(pieces_.back().first)) {
            pieces_.back().first.pop_back();
            plain_.pop_back();
        }
    }

    void append(const std::string& text, const TextAttributes& attributes) {
        if (text.empty()) {
            return;
        }
        pieces_.emplace_back(text, attributes);
        // plain_ is the pieces joined, and the space and line-start checks read it.
        plain_ += text;
    }

    std::vector<std::pair<std::string, TextAttributes>> pieces_;
    std::string plain_;
};

const std::set<std::string> skippedElements = {"head", "script", "style", "title", "template", "noscript"};
const std::set<std::string> blockElements = {
    "p",  "div", "li",    "ul",         "ol",      "h1",      "h2",     "h3",     "h4", "h5",
    "h6", "tr",  "table", "blockquote", "section", "article", "header", "footer", "pre"};

void walk(const xmlNode* node, const TextAttributes& inherited, Builder& builder) {
    for (; node != nullptr; node = node->next) {
        // Text and CDATA take their enclosing elements' attributes; comments and other nodes are
        // skipped.
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content != nullptr) {
                builder.text(reinterpret_cast<const char*>(node->content), inherited);
            }
            continue;
        }
        if (node->type != XML_ELEMENT_NODE || node->name == nullptr) {
            continue;
        }
        const std::string name = lowerName(node->name);
        if (skippedElements.count(name) != 0) {
            continue;
        }
        if (name == "br") {
            builder.lineBreak(inherited);
            continue;
        }
        // A copy per element, so its styling reaches only its descendants.
        TextAttributes attributes = inherited;
        if (name == "b" || name == "strong") {
            attributes.bold = true;
        } else if (name == "i" || name == "em") {
            attributes.italic = true;
        } else if (name == "u") {
            attributes.underline = true;
        } else if (name == "a") {
            // xmlGetProp gives an allocated copy or null; xmlFree releases it.
            std::unique_ptr<xmlChar, decltype(xmlFree)> href(xmlGetProp(node, BAD_CAST "href"), xmlFree);
            if (href) {
                attributes.link = reinterpret_cast<const char*>(href.get());
            }
        }
        const bool block = blockElements.count(name) != 0;
        if (block) {
            // Boundaries take the inherited attributes, so a break around a bold paragraph is not
            // bold.
            builder.blockBoundary(inherited);
        }
        walk(node->children, attributes, builder);
        if (block) {
            builder.blockBoundary(inherited);
        }
    }
}
} // namespace

AttributedString attributedStringFromHtml(std::string_view html) {
    // htmlReadMemory takes an int length, so larger input is refused.
    if (html.empty() || html.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    // The parser passes broken UTF-8 through; mend it first (U+FFFD) so the text stays readable.
    const std::string source = icu_support::toUtf8(icu_support::toUnicode(html));
    // RECOVER keeps going through broken markup, the NO flags silence reports and NONET forbids
    // network access.
    constexpr int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        htmlReadMemory(source.data(), static_cast<int>(source.size()), nullptr, "UTF-8", options),
        xmlFreeDoc);
    if (!document) {
        return {};
    }
    Builder builder;
    // A document without a root gives null here; walk then adds nothing and the text is empty.
    walk(xmlDocGetRootElement(document.get()), {}, builder);
    return builder.finish();
}

} // namespace foundation::inline quelvarin_platform
