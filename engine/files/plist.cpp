#include "engine/files/plist.h"

#include <rapidxml.hpp>
#include <rapidxml_print.hpp>

#include <charconv>
#include <cstring>
#include <iterator>
#include <vector>

namespace engine::plist {

namespace {

using Node = rapidxml::xml_node<char>;
using Document = rapidxml::xml_document<char>;

bool isBlank(const char* text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        if (!std::strchr(" \t\r\n", text[i])) return false;
    return true;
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

// Numbers are read and written with the C++ number conversions, which ignore the locale.
template <class Number>
std::optional<Value> parseNumber(const std::string& text) {
    const std::string digits = trimmed(text);
    Number value{};
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || stop != end) return std::nullopt;
    return Value(value);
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
    if (nameIs(node, "integer")) return parseNumber<long long>(*text);
    if (nameIs(node, "real")) return parseNumber<double>(*text);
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

std::string realText(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);  // shortest exact form
    return std::string(text, result.ptr);
}

class Writer {
public:
    Node* element(const char* name, const std::string& text) {
        Node* node = document_.allocate_node(rapidxml::node_element, name);
        if (!text.empty()) node->value(document_.allocate_string(text.data(), text.size()), text.size());
        return node;
    }

    Node* valueNode(const Value& value) {
        switch (value.type()) {
        case Value::Type::BOOLEAN: return element(value.asBool() ? "true" : "false", "");
        case Value::Type::INTEGER: return element("integer", std::to_string(value.asInt64()));
        case Value::Type::REAL: return element("real", realText(value.asDouble()));
        case Value::Type::VECTOR: {
            Node* array = element("array", "");
            for (const Value& item : value.asValueVector()) array->append_node(valueNode(item));
            return array;
        }
        case Value::Type::MAP: {
            Node* dict = element("dict", "");
            for (const auto& [key, item] : value.asValueMap()) {
                dict->append_node(element("key", key));
                dict->append_node(valueNode(item));
            }
            return dict;
        }
        case Value::Type::STRING: return element("string", value.asString());
        case Value::Type::NONE: break;
        }
        // A property list has no null; an empty text is the nearest thing that reads back.
        return element("string", "");
    }

    // The fixed head and tail are written as text; rapidxml prints the value tree between them.
    std::string write(const Value& root) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
        document_.append_node(valueNode(root));
        rapidxml::print(std::back_inserter(xml), document_);
        return xml + "</plist>\n";
    }

private:
    Document document_;
};

}  // namespace

std::optional<Value> parse(const std::string& xml) {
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
