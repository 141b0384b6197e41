#pragma once

#include "io/ClientFileItems.h"
#include "io/ItemTokenizer.h"
#include "model/FileLayout.h"

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <span>
#include <vector>

class GridSheet;
class ReturnFields;

// What the version tag says a file holds.
FileLayout layoutOfTag(const QString& tag);

// Reads the items of a client file into a return. Reading goes into a working
// copy, so that a damaged file leaves nothing of itself behind.
class ClientFileReader {
public:
    explicit ClientFileReader(QByteArrayView bytes) : m_items(bytes) {}

    // The first item, the version tag, as text; nothing when the file is empty.
    std::optional<QString> readTag();

    // Reads the items after the tag into `into`, which holds the empty
    // return's values, in the item order `rows` (this year's by default).
    // False when the file is damaged: it ends too soon or a number cannot be
    // read; damage() says where, and `into` is to be discarded. A value that
    // does not fit its field leaves the field as it was and is listed in
    // missed().
    bool readItems(ReturnFields& into, std::span<const ItemRow> rows = ClientFileItems);

    const std::optional<ItemIssue>& damage() const { return m_damage; }
    // The damage is that the file ends too soon.
    bool endedEarly() const { return m_endedEarly; }
    const std::vector<ItemIssue>& missed() const { return m_missed; }

private:
    bool readItem(const ItemPlace& place, ReturnFields& into);
    // The sheet whose cells come next, with room for their texts.
    GridSheet& sheetToFill(ReturnFields& into, ItemSheet which);
    void miss(const ItemPlace& place, const ItemTokenizer::Item& item);
    void fail(const ItemPlace& place, const QString& problem);

    ItemTokenizer m_items;
    GridSheet* m_filling = nullptr;
    ItemSheet m_fillingSheet{};
    int m_itemCount = ClientFileItemCount;
    std::optional<ItemIssue> m_damage;
    bool m_endedEarly = false;
    std::vector<ItemIssue> m_missed;
};

// The text of an item's bytes in the file's code page.
QString itemText(QByteArrayView bytes);

// Reads a check value: an unquoted whole number.
std::optional<int> itemInteger(const ItemTokenizer::Item& item);
// Reads an option value: #TRUE# or #FALSE#, in any letter case.
std::optional<bool> itemBoolean(const ItemTokenizer::Item& item);
// Reads a number: unquoted, with or without a leading zero, in decimal or
// exponent form.
std::optional<double> itemNumber(const ItemTokenizer::Item& item, bool singlePrecision);

// Takes an empty preparer PTIN from the older hidden fields, on page 2 and on
// the extension: the FEIN without its dash when filled, else the SSN.
void carryOverPreparerPtin(ReturnFields& fields);

// Counts the locations with an address line. When location 1 has none and
// exactly one other location has one, location 1 gets its default first line.
int settleLocationAddresses(ReturnFields& fields);
