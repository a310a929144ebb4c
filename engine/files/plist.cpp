#include "engine/files/plist.h"

#include <rapidxml.hpp>

#include <charconv>
#include <cstring>
#include <vector>

#include "engine/base/real_text.h"

namespace engine::plist {

namespace {

// Deeper than any file the game reads; rapidxml and the reader below recurse once a level.
constexpr std::size_t kDeepestNesting = 32;

using Node = rapidxml::xml_node<char>;
using Document = rapidxml::xml_document<char>;

bool isBlank(const char* text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        if (!std::strchr(" \t\r\n", text[i])) return false;
    return true;
}

// Index of the '>' that ends the tag opened at `start` ('>' inside quotes does not), or npos.
std::size_t tagEnd(const std::string& xml, std::size_t start) {
    char quote = 0;
    for (std::size_t i = start + 1; i < xml.size(); ++i) {
        const char c = xml[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string::npos;
}

// Whether elements nest deeper than `limit` anywhere in the text: counted on the text itself,
// before rapidxml recurses through it. Comments and CDATA sections hold no elements.
bool nestsDeeperThan(const std::string& xml, std::size_t limit) {
    std::size_t depth = 0;
    for (std::size_t i = xml.find('<'); i != std::string::npos; i = xml.find('<', i + 1)) {
        const char next = i + 1 < xml.size() ? xml[i + 1] : '\0';
        std::size_t end = std::string::npos;
        if (xml.compare(i, 4, "<!--") == 0) {
            end = xml.find("-->", i);
        } else if (xml.compare(i, 9, "<![CDATA[") == 0) {
            end = xml.find("]]>", i);
        } else if (next == '/') {
            if (depth > 0) --depth;
            end = tagEnd(xml, i);
        } else if (next != '?' && next != '!') {
            end = tagEnd(xml, i);
            if (end != std::string::npos && xml[end - 1] != '/' && ++depth > limit) return true;
        } else {
            continue;  // a declaration or document type: whatever it holds is scanned as text
        }
        if (end == std::string::npos) return false;  // cut short: rapidxml refuses it
        i = end;
    }
    return false;
}

bool nameIs(const Node* node, const char* name) {
    return node->name_size() == std::strlen(name) && std::strncmp(node->name(), name, node->name_size()) == 0;
}

// The element children of `node`; false when it also holds text other than blanks
// (text between the entries of a dict or an array).
bool elementChildren(const Node* node, std::vector<const Node*>& elements) {
    for (const Node* child = node->first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element)
            elements.push_back(child);
        else if ((child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata) &&
                 !isBlank(child->value(), child->value_size()))
            return false;
    }
    return true;
}

// All text inside a leaf element (plain text and CDATA sections); nullopt if it has elements.
std::optional<std::string> textOf(const Node* node) {
    std::string text;
    for (const Node* child = node->first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element) return std::nullopt;
        if (child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata)
            text.append(child->value(), child->value_size());
    }
    return text;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Numbers are read and written with conversions that ignore the locale.
std::optional<Value> parseInteger(const std::string& text) {
    const std::string digits = trimmed(text);
    long long value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || stop != end) return std::nullopt;
    return Value(value);
}

std::optional<Value> parseReal(const std::string& text) {
    const std::optional<double> value = realFromText(trimmed(text));
    if (!value) return std::nullopt;
    return Value(*value);
}

std::optional<Value> parseValue(const Node* node);

std::optional<Value> parseDict(const Node* node) {
    std::vector<const Node*> elements;
    if (!elementChildren(node, elements) || elements.size() % 2 != 0) return std::nullopt;
    ValueMap dict;
    for (std::size_t i = 0; i < elements.size(); i += 2) {
        if (!nameIs(elements[i], "key")) return std::nullopt;
        std::optional<std::string> key = textOf(elements[i]);
        std::optional<Value> value = parseValue(elements[i + 1]);
        if (!key || !value) return std::nullopt;
        dict[*key] = std::move(*value);
    }
    return Value(std::move(dict));
}

std::optional<Value> parseArray(const Node* node) {
    std::vector<const Node*> elements;
    if (!elementChildren(node, elements)) return std::nullopt;
    ValueVector array;
    for (const Node* element : elements) {
        std::optional<Value> value = parseValue(element);
        if (!value) return std::nullopt;
        array.push_back(std::move(*value));
    }
    return Value(std::move(array));
}

std::optional<Value> parseValue(const Node* node) {
    if (nameIs(node, "dict")) return parseDict(node);
    if (nameIs(node, "array")) return parseArray(node);
    if (nameIs(node, "true") || nameIs(node, "false")) {
        if (node->first_node() && node->first_node()->type() == rapidxml::node_element) return std::nullopt;
        return Value(nameIs(node, "true"));
    }
    std::optional<std::string> text = textOf(node);
    if (!text) return std::nullopt;
    if (nameIs(node, "string")) return Value(std::move(*text));
    if (nameIs(node, "integer")) return parseInteger(*text);
    if (nameIs(node, "real")) return parseReal(*text);
    return std::nullopt;
}

// The one root element of the document; a <plist> wrapper holds at most one value.
std::optional<Value> parseDocument(const Document& document) {
    std::vector<const Node*> roots;
    if (!elementChildren(&document, roots) || roots.size() != 1) return std::nullopt;
    if (!nameIs(roots[0], "plist")) return parseValue(roots[0]);
    std::vector<const Node*> values;
    if (!elementChildren(roots[0], values) || values.size() > 1) return std::nullopt;
    if (values.empty()) return Value();
    return parseValue(values[0]);
}

// Text as element content that the reader gives back exactly: markup characters and control
// characters become references, and so does a text of blanks alone, which the reader would
// otherwise drop as the space between elements.
std::string escaped(const std::string& text) {
    const bool blank = isBlank(text.data(), text.size());
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (blank || byte == 0x7F || (byte < 0x20 && c != '\t' && c != '\n'))
                out += "&#" + std::to_string(byte) + ";";
            else
                out += c;
        }
    }
    return out;
}

// Tab-indented XML, one element a line.
class Writer {
public:
    std::string write(const Value& root) {
        out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
        value(root, 0);
        return out_ + "</plist>\n";
    }

private:
    void leaf(const char* name, const std::string& text, int depth) {
        out_.append(static_cast<std::size_t>(depth), '\t');
        if (text.empty())
            out_ += std::string("<") + name + "/>\n";
        else
            out_ += std::string("<") + name + ">" + escaped(text) + "</" + name + ">\n";
    }

    template <class Children>
    void parent(const char* name, bool empty, int depth, Children children) {
        if (empty) return leaf(name, "", depth);
        out_.append(static_cast<std::size_t>(depth), '\t');
        out_ += std::string("<") + name + ">\n";
        children();
        out_.append(static_cast<std::size_t>(depth), '\t');
        out_ += std::string("</") + name + ">\n";
    }

    void value(const Value& value, int depth) {
        switch (value.type()) {
        case Value::Type::BOOLEAN: return leaf(value.asBool() ? "true" : "false", "", depth);
        case Value::Type::INTEGER: return leaf("integer", std::to_string(value.asInt64()), depth);
        case Value::Type::REAL: return leaf("real", realToText(value.asDouble()), depth);
        case Value::Type::VECTOR:
            return parent("array", value.asValueVector().empty(), depth, [&] {
                for (const Value& item : value.asValueVector()) this->value(item, depth + 1);
            });
        case Value::Type::MAP:
            return parent("dict", value.asValueMap().empty(), depth, [&] {
                for (const auto& [key, item] : value.asValueMap()) {
                    leaf("key", key, depth + 1);
                    this->value(item, depth + 1);
                }
            });
        case Value::Type::STRING: return leaf("string", value.asString(), depth);
        case Value::Type::NONE: break;
        }
        // A property list has no null; an empty text is the nearest thing that reads back.
        leaf("string", "", depth);
    }

    std::string out_;
};

}  // namespace

std::optional<Value> parse(const std::string& xml) {
    if (nestsDeeperThan(xml, kDeepestNesting)) return std::nullopt;
    // rapidxml parses in place, so it works on a copy of the text.
    std::vector<char> buffer(xml.begin(), xml.end());
    buffer.push_back('\0');
    Document document;
    try {
        document.parse<rapidxml::parse_validate_closing_tags>(buffer.data());
    } catch (const rapidxml::parse_error&) {
        return std::nullopt;
    }
    return parseDocument(document);
}

std::string serialize(const Value& root) { return Writer().write(root); }

}  // namespace engine::plist
