#include "render/MaskedText.h"

#include "foundation/Text.h"

#include <cctype>

namespace ui::render {

TextBlock maskedText(TextBlock block) {
    for (auto& run : block.runs) {
        std::string bullets;
        for (const auto& character : foundation::graphemes(run.text)) {
            // Blanks and separators ("/", "-") keep the text's shape; letters, digits and
            // everything beyond ASCII are hidden.
            const bool shape = character.size() == 1 &&
                               std::isprint(static_cast<unsigned char>(character[0])) &&
                               !std::isalnum(static_cast<unsigned char>(character[0]));
            const bool lineBreak = character == "\n" || character == "\t";
            bullets += shape || lineBreak ? character : "\u2022";
        }
        run.text = std::move(bullets);
    }
    return block;
}

} // namespace ui::render
