// tessaro-po-table: the bridge between the compiled-in string table and the
// gettext PO files translators work in.
//
//   tessaro-po-table pot FILE          the template of the game's texts, made
//                                      from the English table
//   tessaro-po-table table FILE DIR    the C++ table of every language of
//                                      resources/languages.cpp, from DIR/<code>.po
//   tessaro-po-table codes             the codes of those languages, one a line
//
// A message's context is the text's English id and its source the English
// text. A fuzzy or empty translation, or one whose source is no longer the
// English text, is left out (the game then shows the English text) and
// named on standard error; the tests refuse such a PO file.
#include "po_file.h"
#include "resources/english_texts.h"
#include "resources/languages.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

using tessaro::english_texts;
using tessaro::SourceText;

// Opens in binary so the bytes arrive unchanged, carriage returns included; the PO parser trims
// those itself. An empty file gives an empty string, while one that cannot be opened throws, which
// main turns into status 1.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot be read");
    }
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Writes only when the text changed, so that the build does not redo what depends on it.
void write_file(const std::string& path, const std::string& text) {
    {
        // A file that does not exist yet just fails to open and is then written. The inner scope
        // closes this stream before the rename below touches the same path.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == text) {
                return;
            }
        }
    }
    // The text goes to a sibling file and takes the real name only after it was written in full,
    // so a failed write leaves the old file whole.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // The explicit flush brings a full disk to light here, since the destructor would close
        // the stream without reporting it. A failed open ends here too, because the stream is then
        // already in a failed state.
        if (!out.flush()) {
            throw std::runtime_error(temporary + ": cannot be written");
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        throw std::runtime_error(path + ": cannot be replaced");
    }
}

// Finds a text by binary search, so the English table must stay in ascending order of id. With ids
// 10 and 12, a search for 11 lands on 12, and the comparison of ids turns that into nullptr.
const SourceText* english(int id) {
    const auto texts = english_texts();
    const auto found =
        std::lower_bound(texts.begin(), texts.end(), id,
                         [](const SourceText& row, int key) { return row.id < key; });
    return found != texts.end() && found->id == id ? &*found : nullptr;
}

// Writes the PO header, which gettext recognises by its empty msgid, and then one untranslated
// entry for each row in table order.
std::string pot() {
    std::string out =
        "# The texts of Tessaro, five-card draw poker against a partner.\n"
        "# This file is distributed under the same licence as Tessaro (GPL-3.0-or-later).\n"
        "#\n"
        "# Each message's context is the text's id in the game's string table. The\n"
        "# partner speaks the texts: \"my\" and \"I\" are her, \"you\" the player.\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Project-Id-Version: tessaro\\n\"\n"
        "\"Language: \\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const SourceText& row : english_texts()) {
        out += "\n#. " + std::string(row.note) + "\n";
        // The flag tells gettext's checks that the text has Qt placeholders, which a translation
        // must keep.
        if (row.text.find("%1") != std::string_view::npos) {
            out += "#, qt-format\n";
        }
        // The id as context keeps two texts with the same English wording apart, and table() reads
        // it back to find the row.
        out += "msgctxt \"" + std::to_string(row.id) + "\"\n";
        out += "msgid " + tessaro::po::quoted(row.text) + "\n";
        out += "msgstr \"\"\n";
    }
    return out;
}

std::string cpp_literal(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // character; as unsigned it goes into the literal as it is.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            char octal[8];
            // Three digits are written even for small bytes, because an octal escape takes at most
            // three: byte 1 before the character 2 becomes \0012 and still reads as two
            // characters.
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            out += octal;
        } else {
            out += c;
        }
    }
    return out + "\"sv";
}

// Collects the usable translations of all languages under id plus language offset; with an offset
// of 1000, text 12 is stored as 1012. The offsets must lie far enough apart that no two languages
// share a key. The map puts the rows in ascending order whatever order the PO files have.
std::string table(const std::string& dir) {
    std::map<int, std::string> texts;
    for (const tessaro::Language& language : tessaro::languages()) {
        // With offset 0 the keys would be the English ids themselves, so no PO file is read for
        // such a language.
        if (language.offset == 0) {
            continue;
        }
        const std::string path = dir + "/" + std::string(language.code) + ".po";
        std::vector<tessaro::po::Message> messages;
        try {
            messages = tessaro::po::parse(read_file(path));
        } catch (const tessaro::po::ParseError& error) {
            // ParseError does not derive from std::exception, so main would not catch it; here it
            // becomes an error that also names the file.
            throw std::runtime_error(path + ":" + std::to_string(error.line) + ": " + error.what);
        }
        for (const auto& message : messages) {
            if (!message.context) {
                continue;  // the desktop entry's and the metainfo's
            }
            int id = 0;
            const std::string& context = *message.context;
            const auto [end, error] =
                std::from_chars(context.data(), context.data() + context.size(), id);
            // The lookup runs before the number is checked. For "12x" it finds row 12, but end
            // then stops short of the x and the test below refuses the context; without any digits
            // id stays 0 and error is set.
            const SourceText* source = english(id);
            const std::string where = path + ":" + std::to_string(message.line) + ": ";
            // This test has to come first, since the next one dereferences source. Each refused
            // message is only reported and the loop goes on, so one run names them all.
            if (error != std::errc{} || end != context.data() + context.size() ||
                source == nullptr) {
                std::cerr << where << "context " << context << " is no text of the game\n";
            } else if (message.source != source->text) {
                std::cerr << where << id << " translates an older English text\n";
            } else if (message.fuzzy || message.plural || message.translation.empty()) {
                std::cerr << where << id << " is not translated\n";
            } else {
                // If a PO file holds the same context twice, the later usable message wins.
                texts[id + language.offset] = message.translation;
            }
        }
    }
    std::string out =
        "// Made by tessaro-po-table from the PO files; edit those instead.\n"
        "#include \"resources/english_texts.h\"\n\n"
        "namespace tessaro {\n\nnamespace {\n\nusing namespace std::string_view_literals;\n\n"
        "constexpr TranslatedText kTranslated[] = {\n";
    for (const auto& [id, text] : texts) {
        out += "    {" + std::to_string(id) + ", " + cpp_literal(text) + "},\n";
    }
    // The last row keeps the array from being empty when nothing is translated, which C++ would
    // not allow. Its id is the largest 32-bit int, so the order holds, and translated_texts() cuts
    // it off again.
    out +=
        "    {0x7fffffff, {}},\n};\n\n}  // namespace\n\n"
        "std::span<const TranslatedText> translated_texts() {\n"
        "    return std::span<const TranslatedText>(kTranslated).first(std::size(kTranslated) - "
        "1);\n"
        "}\n\n}  // namespace tessaro\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "pot" && argc == 3) {
            write_file(argv[2], pot());
        } else if (command == "codes" && argc == 2) {
            for (const tessaro::Language& language : tessaro::languages()) {
                // Skips the same languages as table(), so the printed codes match the PO files
                // that it reads.
                if (language.offset != 0) {
                    std::cout << language.code << '\n';
                }
            }
        } else if (command == "table" && argc == 4) {
            // The whole table is built before write_file starts, so an unreadable or malformed PO
            // file leaves the existing output untouched.
            write_file(argv[2], table(argv[3]));
        } else {
            std::cerr << "usage: tessaro-po-table pot FILE | table FILE PO-DIR | codes\n";
            return 2;
        }
    } catch (const std::exception& error) {
        std::cerr << "tessaro-po-table: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
