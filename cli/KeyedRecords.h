#pragma once

#include "cli/Arguments.h"

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbivane::cli {

// How JSON writes a value: a number bare, a text between quotes.
enum class ValueKind { Number, Text };

// A column of a kind of record: its key in JSON and CSV (a stable English
// name) and the kind of its values.
struct KeyedColumn {
    std::string_view Key;
    ValueKind Kind;
};

// Any column that has a KeyedColumn's Key and Kind: a KeyedColumn, or a
// column that also knows its label and its writer.
template <typename Column>
concept Keyed = requires(const Column& column) {
    { column.Key } -> std::convertible_to<std::string_view>;
    { column.Kind } -> std::convertible_to<ValueKind>;
};

// The one writer of JSON and of CSV, for every kind of record: made once
// from the columns of a kind, then used for each of its records.
//
// JSON: one object a record on its own line (JSON Lines), keys in column
// order, numbers bare, texts as UTF-8 strings, null where the record has
// no value. CSV: a header line of the keys, then a row a record, fields in
// column order, an empty field where the record has no value. No value
// holds a comma, a quote, a backslash or a control character, so nothing
// is escaped and no field is quoted.
class KeyedRecords {
public:
    // Takes the columns of a kind of record, with keys of plain ASCII.
    template <Keyed Column>
    explicit KeyedRecords(std::span<const Column> columns);

    // Takes JSON or CSV, a writer of one record's values and an output.
    // writeValue(index, out) appends the text of the value of the
    // index-th column to out and returns true, or appends nothing and
    // returns false where the record has none. Appends the record as one
    // line to out.
    template <std::predicate<std::size_t, std::string&> WriteValue>
    void Append(OutputFormat format, WriteValue writeValue, std::string& out) const;

    // The same for a record given as a text for each column, an empty text
    // where the record has no value.
    void Append(OutputFormat format, std::span<const std::string> values, std::string& out) const;

    // Appends the CSV header line to out.
    void AppendCsvHeader(std::string& out) const;

    // Returns the keys, in column order.
    std::vector<std::string_view> Keys() const;

private:
    struct Field {
        std::string_view Key;
        bool Text;
        std::string JsonOpening;  // the separator, the quoted key, the colon and a text's opening quote
    };

    std::vector<Field> fields_;
};

template <Keyed Column>
KeyedRecords::KeyedRecords(std::span<const Column> columns) {
    char separator = '{';
    for (const Column& column : columns) {
        const bool text = column.Kind == ValueKind::Text;
        fields_.push_back({column.Key, text,
                           std::string(1, separator).append("\"").append(column.Key).append(text ? "\":\"" : "\":")});
        separator = ',';
    }
}

// The opening of each JSON value is written as one piece before the value
// is known, its text's quote then taken back when there is none, so that
// each value is written once, in place: the records of a long range are
// written at the speed of their values.
template <std::predicate<std::size_t, std::string&> WriteValue>
void KeyedRecords::Append(OutputFormat format, WriteValue writeValue, std::string& out) const {
    for (std::size_t index = 0; index < fields_.size(); ++index) {
        const Field& field = fields_[index];
        if (format == OutputFormat::Csv) {
            if (index > 0) {
                out.push_back(',');
            }
            writeValue(index, out);
            continue;
        }
        out.append(field.JsonOpening);
        if (writeValue(index, out)) {
            if (field.Text) {
                out.push_back('"');
            }
            continue;
        }
        if (field.Text) {
            out.pop_back();
        }
        out.append("null");
    }
    out.append(format == OutputFormat::Json ? "}\n" : "\n");
}

}  // namespace orbivane::cli
