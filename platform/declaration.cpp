/*
 * Reads and writes declaration text. A Lexer hands out tokens one at a time on demand. The Parser
 * keeps one token of look-ahead and descends recursively through objects and values, building a
 * DeclObject tree. It fails with the file and line of the current token. WriteDeclaration walks
 * the tree the other way, writing strings, numbers and lists in the same syntax the parser reads.
 */
#include "platform/declaration.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace platform {

namespace {

// line is where the token starts; an End token carries the line on which the text ran out.
struct Token {
    enum class Kind { End, Word, Integer, Float, String, Symbol } kind = Kind::End;
    std::string text;  // the word, the decoded string, the symbol, or the number as written
    int line = 0;
};

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Holds only references to the text and the file name, so both must outlive it; pos_ and line_
// advance together as characters are consumed.
class Lexer {
public:
    Lexer(const std::string& text, const std::string& file) : text_(text), file_(file) {}

    [[noreturn]] void Fail(int line, const std::string& what, const std::string& word) const {
        throw DeclarationError(file_ + ":" + std::to_string(line) + ": " + what + " '" + word + "'");
    }

    // At the end of the text it returns an End token, and again on every later call.
    Token Next() {
        SkipBlanks();
        Token t;
        t.line = line_;
        if (pos_ >= text_.size()) return t;
        const char c = text_[pos_];
        if (IsWordStart(c)) {
            const size_t start = pos_;
            while (pos_ < text_.size() && (IsWordChar(text_[pos_]) || text_[pos_] == '.')) ++pos_;
            t.kind = Token::Kind::Word;
            t.text = text_.substr(start, pos_ - start);
        } else if (std::isdigit(static_cast<unsigned char>(c)) || ((c == '-' || c == '+') && pos_ + 1 < text_.size() &&
                                                                  std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
            const size_t start = pos_++;
            bool real = false;
            while (pos_ < text_.size()) {
                const char d = text_[pos_];
                // A sign inside a number is taken only right after an exponent letter, so "1-2"
                // reads as the two integers 1 and -2.
                const bool exponent_sign = (d == '-' || d == '+') && (text_[pos_ - 1] == 'e' || text_[pos_ - 1] == 'E');
                if (!std::isdigit(static_cast<unsigned char>(d)) && d != '.' && d != 'e' && d != 'E' && !exponent_sign)
                    break;
                // Any dot or exponent makes the token a Float, even malformed text such as
                // "1.2.3", which then fails conversion in the parser.
                if (!std::isdigit(static_cast<unsigned char>(d))) real = true;
                ++pos_;
            }
            t.kind = real ? Token::Kind::Float : Token::Kind::Integer;
            t.text = text_.substr(start, pos_ - start);
        } else if (c == '\'' || c == '#') {
            t.kind = Token::Kind::String;
            t.text = ReadString();
        } else {
            // Any other character becomes a one-character symbol, which the parser matches or
            // refuses.
            t.kind = Token::Kind::Symbol;
            t.text = std::string(1, c);
            ++pos_;
        }
        return t;
    }

private:
    // Line breaks are counted only here; a // comment runs up to the line end and leaves the '\n'
    // for the next pass to count.
    void SkipBlanks() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else {
                break;
            }
        }
    }

    // Quoted parts and #nnn codes, joined; "+" at a line end continues.
    std::string ReadString() {
        std::string out;
        while (true) {
            if (pos_ < text_.size() && text_[pos_] == '\'') {
                ++pos_;
                while (true) {
                    // Strings cannot span lines; the message shows what was read so far.
                    if (pos_ >= text_.size() || text_[pos_] == '\n') Fail(line_, "unterminated string", out);
                    if (text_[pos_] == '\'') {
                        // A doubled quote is one quote character: 'it''s' gives it's.
                        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                            out += '\'';
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    out += text_[pos_++];
                }
            } else if (pos_ < text_.size() && text_[pos_] == '#') {
                ++pos_;
                const size_t start = pos_;
                while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
                int code = -1;
                // With no digits, or with digits that overflow int, from_chars leaves code at -1,
                // so "#" and "#99999999999" are refused just like "#256".
                std::from_chars(text_.data() + start, text_.data() + pos_, code);
                if (pos_ == start || code < 0 || code > 255)
                    Fail(line_, "bad character code", "#" + text_.substr(start, pos_ - start));
                out += static_cast<char>(code);
            } else {
                // A "+" continues the string with the next quoted part or code.
                const size_t save_pos = pos_;
                const int save_line = line_;
                SkipBlanks();
                if (pos_ < text_.size() && text_[pos_] == '+') {
                    ++pos_;
                    SkipBlanks();
                    // 'a' + 'b' joins into ab even across lines, because the skipped blanks may
                    // include line breaks.
                    if (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) continue;
                }
                pos_ = save_pos;
                line_ = save_line;
                return out;
            }
        }
    }

    const std::string& text_;
    const std::string& file_;
    size_t pos_ = 0;
    int line_ = 1;
};

// Objects and lists nest at most this deep together (the top object is the
// first level): the parser recurses once a level, and deeper text must be
// refused before it exhausts the stack.
constexpr int kMaxNesting = 256;

// Recursive descent with one token of look-ahead in token_; each Parse method starts on its first
// token and returns with token_ on the token after it.
class Parser {
public:
    Parser(const std::string& text, const std::string& file) : lexer_(text, file) { Advance(); }

    DeclObject ParseTop() {
        DeclObject object = ParseObject();
        if (token_.kind != Token::Kind::End) Fail("text after the end of the declaration");
        return object;
    }

private:
    void Advance() { token_ = lexer_.Next(); }
    // Only objects and lists count toward the depth; sets hold plain names and cannot nest.
    void EnterLevel() {
        if (++depth_ > kMaxNesting) Fail("nesting deeper than " + std::to_string(kMaxNesting) + " levels at");
    }
    void LeaveLevel() { --depth_; }
    [[noreturn]] void Fail(const std::string& what) {
        // The offending word is the current token, or "end of text" when the input ran out.
        lexer_.Fail(token_.line, what, token_.kind == Token::Kind::End ? "end of text" : token_.text);
    }
    bool IsWord(const char* word) const { return token_.kind == Token::Kind::Word && token_.text == word; }
    bool IsSymbol(char c) const { return token_.kind == Token::Kind::Symbol && token_.text[0] == c; }
    void ExpectSymbol(char c) {
        if (!IsSymbol(c)) Fail(std::string("expected '") + c + "' but found");
        Advance();
    }
    std::string ExpectName(const char* what) {
        // Object, class and set member names must be plain words; a dotted word is refused here.
        if (token_.kind != Token::Kind::Word || token_.text.find('.') != std::string::npos)
            Fail(std::string("expected ") + what + " but found");
        std::string name = token_.text;
        Advance();
        return name;
    }

    DeclObject ParseObject() {
        if (!IsWord("object")) Fail("expected 'object' but found");
        EnterLevel();
        DeclObject object;
        object.line = token_.line;
        Advance();
        object.name = ExpectName("a component name");
        ExpectSymbol(':');
        object.class_name = ExpectName("a class name");
        // Properties and child objects may come in any order, but they are gathered into separate
        // lists, so the order between a property and a child is lost.
        while (!IsWord("end")) {
            // Gives a clearer message than the property check below when the text runs out inside
            // an object.
            if (token_.kind == Token::Kind::End) Fail("missing 'end' of object " + object.name + " at");
            if (IsWord("object")) {
                object.children.push_back(ParseObject());
                continue;
            }
            // A property may be named by a dotted path; a property cannot be named 'end', because
            // that word closes the object.
            if (token_.kind != Token::Kind::Word) Fail("expected a property name but found");
            DeclProperty property;
            property.name = token_.text;
            property.line = token_.line;
            Advance();
            ExpectSymbol('=');
            property.value = ParseValue();
            object.properties.push_back(std::move(property));
        }
        Advance();
        LeaveLevel();
        return object;
    }

    DeclValue ParseValue() {
        DeclValue value;
        switch (token_.kind) {
        case Token::Kind::Integer: {
            value.kind = DeclValue::Kind::Integer;
            const std::string& t = token_.text;
            // from_chars accepts no '+', so a leading one is skipped; a value outside int64 comes
            // back as an error and is refused.
            const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
            const auto [end, error] = std::from_chars(begin, t.data() + t.size(), value.integer);
            if (error != std::errc() || end != t.data() + t.size()) Fail("bad number");
            break;
        }
        case Token::Kind::Float: {
            value.kind = DeclValue::Kind::Float;
            const std::string& t = token_.text;
            const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
            // Exponents such as 2.5e-3 are read too; 1e999 is out of range and refused.
            const auto [end, error] = std::from_chars(begin, t.data() + t.size(), value.real);
            if (error != std::errc() || end != t.data() + t.size()) Fail("bad number");
            break;
        }
        case Token::Kind::String:
            value.kind = DeclValue::Kind::String;
            value.text = token_.text;
            break;
        case Token::Kind::Word:
            // Identifier values must be plain words; a dotted path is allowed only as a property
            // name.
            if (token_.text.find('.') != std::string::npos) Fail("bad value");
            value.kind = DeclValue::Kind::Ident;
            value.text = token_.text;
            break;
        case Token::Kind::Symbol:
            if (IsSymbol('[')) {
                value.kind = DeclValue::Kind::Set;
                Advance();
                // Members need commas between them: [a, b] is accepted, while [a b] fails on the
                // missing comma and [a,] fails on a ']' where a name is due; at the end of the
                // text these same checks fail.
                while (!IsSymbol(']')) {
                    if (!value.items.empty()) ExpectSymbol(',');
                    value.items.push_back(DeclValue::Identifier(ExpectName("a set member")));
                }
                break;
            }
            if (IsSymbol('(')) {
                EnterLevel();
                value.kind = DeclValue::Kind::List;
                Advance();
                // Items are separated only by blanks and may be any value, lists included: ( 1 'x'
                // ( 2 ) ).
                while (!IsSymbol(')')) {
                    if (token_.kind == Token::Kind::End) Fail("missing ')' at");
                    value.items.push_back(ParseValue());
                }
                LeaveLevel();
                break;
            }
            Fail("bad value");
        case Token::Kind::End:
            Fail("missing value at");
        }
        // For sets and lists this steps over the closing bracket; for every other value it steps
        // over the value's own token.
        Advance();
        return value;
    }

    Lexer lexer_;
    Token token_;
    int depth_ = 0;
};

// Printable bytes go inside quotes, with each quote doubled; bytes below 32 are written as #codes
// outside the quotes, so "a\r\nb" gives 'a'#13#10'b'. Bytes of 128 and above stay quoted, because
// the unsigned cast keeps them from looking negative.
std::string QuoteString(const std::string& s) {
    std::string out;
    bool open = false;
    for (char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32) {
            if (open) out += '\'';
            open = false;
            out += '#' + std::to_string(u);
        } else {
            if (!open) out += '\'';
            open = true;
            out += c;
            if (c == '\'') out += '\'';
        }
    }
    if (open) out += '\'';
    return out.empty() ? "''" : out;
}

// Indents two spaces per level; properties sit one level in from their object, and all properties
// are written before the children.
void WriteObject(const DeclObject& object, int depth, std::string& out) {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    out += indent + "object " + object.name + ": " + object.class_name + "\n";
    for (const DeclProperty& p : object.properties) out += indent + "  " + p.name + " = " + WriteValue(p.value) + "\n";
    for (const DeclObject& child : object.children) WriteObject(child, depth + 1, out);
    out += indent + "end\n";
}

}  // namespace

DeclObject ParseDeclaration(const std::string& text, const std::string& file) {
    return Parser(text, file).ParseTop();
}

std::string WriteValue(const DeclValue& value) {
    switch (value.kind) {
    case DeclValue::Kind::Integer: return std::to_string(value.integer);
    case DeclValue::Kind::Float: {
        char buffer[64];
        // Seventeen significant digits are enough to give back the same double when the text is
        // read again.
        std::snprintf(buffer, sizeof buffer, "%.17g", value.real);
        std::string s = buffer;
        // Whole values get ".0" so they read back as Float: 2.0 prints as "2" and is written as
        // "2.0".
        if (s.find_first_of(".eE") == std::string::npos) s += ".0";
        return s;
    }
    case DeclValue::Kind::String: return QuoteString(value.text);
    case DeclValue::Kind::Ident: return value.text;
    case DeclValue::Kind::Set: {
        std::string s = "[";
        for (size_t i = 0; i < value.items.size(); ++i) s += (i ? ", " : "") + value.items[i].text;
        return s + "]";
    }
    case DeclValue::Kind::List: {
        std::string s = "(";
        for (const DeclValue& item : value.items) s += " " + WriteValue(item);
        // Items are written with a space between them inside padded parentheses, so an empty list
        // is "( )".
        return s + " )";
    }
    }
    return {};
}

std::string WriteDeclaration(const DeclObject& object) {
    std::string out;
    WriteObject(object, 0, out);
    return out;
}

}  // namespace platform
