/*
 * Tests ClientFileWriter and ClientFileReader on the client-file text format. The format has one
 * item per line ending in CR LF: quoted strings, #TRUE#/#FALSE# options and bare numbers, 20177
 * items in all, with the tag as item 1. Reading means calling readTag, then readItems into a
 * ReturnFields. A value that does not fit its field is listed in missed() and leaves the field at
 * its default. A file that ends early or holds an unreadable item sets damage(), and readItems
 * returns false. clientFileBytes returns empty bytes and reports an ItemIssue when text cannot be
 * encoded.
 */
#include "io/ClientFileReader.h"
#include "io/ClientFileWriter.h"
#include "model/ReturnFields.h"

#include "../support/TestPaths.h"
#include "ClientFileSamples.h"

#include <gtest/gtest.h>

using namespace ClientFileSamples;

namespace {

// Reads a whole file after its tag into an empty return.
ReturnFields readBack(const QByteArray& bytes)
{
    // On failure the damage text is printed with the assertion, so a broken round trip names its
    // item. missed() must also be empty, so a value that read but did not fit also fails the
    // caller.
    ClientFileReader reader(bytes);
    ReturnFields fields;
    EXPECT_EQ(reader.readTag(), Edition::clientFileTag());
    EXPECT_TRUE(reader.readItems(fields)) << (reader.damage() ? reader.damage()->text().toStdString() : "");
    EXPECT_TRUE(reader.missed().empty());
    return fields;
}

// Splitting on '\n' leaves an empty piece after the final newline, so it is dropped. Each
// remaining line keeps its trailing '\r'.
QList<QByteArray> lines(const QByteArray& bytes)
{
    QList<QByteArray> all = bytes.split('\n');
    all.removeLast();
    return all;
}

} // namespace

// An empty ReturnFields must write exactly the reference file. The indexed lines below sample each
// item kind: items[k] holds item k+1.
TEST(ClientFileFormat, EmptyReturnIsWrittenAsTheReferenceFile)
{
    const QByteArray written = clientFileBytes(ReturnFields());
    EXPECT_EQ(written, readFile(testData(QStringLiteral("new-return.D16"))));

    const QList<QByteArray> items = lines(written);
    ASSERT_EQ(items.size(), 20177);
    EXPECT_EQ(items[0], "\"VN16v06.01.15\"\r");
    EXPECT_EQ(items[1], "0\r") << "check";
    EXPECT_EQ(items[3], "\"___-__-____\"\r") << "masked";
    EXPECT_EQ(items[4], "\"\"\r") << "text";
    EXPECT_EQ(items[29], "#FALSE#\r") << "option";
    EXPECT_EQ(items[69], "\"__/__/____\"\r") << "page 2 owner's date";
    EXPECT_TRUE(written.endsWith("\"\"\r\n"));
}

// expectedFileBytes builds the file independently of the writer. Writing, reading back and writing
// again must all agree with it.
TEST(ClientFileFormat, EveryItemRoundTripsByteForByte)
{
    const ReturnFields distinct = distinctReturn();
    const QByteArray expected = expectedFileBytes(distinct, DistinctNumbers);

    EXPECT_EQ(clientFileBytes(distinct), expected);
    const ReturnFields read = readBack(expected);
    EXPECT_EQ(read, distinct);
    EXPECT_EQ(clientFileBytes(read), expected);
}

// The reader treats LF, lone CR, and commas surrounded by blanks or tabs all as item separators.
TEST(ClientFileFormat, TheReferenceFileReadsAsTheEmptyReturnWhateverItsSeparators)
{
    const QByteArray reference = readFile(testData(QStringLiteral("new-return.D16")));
    QByteArray withLineFeeds = reference;
    withLineFeeds.replace("\r\n", "\n");
    QByteArray withCarriageReturns = reference;
    withCarriageReturns.replace("\r\n", "\r");
    QByteArray withCommasAndBlanks = reference;
    withCommasAndBlanks.replace("\r\n", " ,\t ");

    for (const QByteArray& bytes : {reference, withLineFeeds, withCarriageReturns, withCommasAndBlanks})
        EXPECT_EQ(readBack(bytes), ReturnFields());
}

// Numbers are written without a leading zero, with at most 15 significant digits, and with a
// signed two-digit exponent. For example, 1/24 becomes .0416666666666667, and 123456789012345678
// becomes 1.23456789012346E+17.
TEST(ClientFileFormat, NumberItems)
{
    struct Case {
        double value;
        const char* written;
    };
    for (const Case& c :
         {Case{0.0, "0"}, Case{0.75, ".75"}, Case{-0.5, "-.5"}, Case{1.0 / 24.0, ".0416666666666667"}, Case{1.5, "1.5"},
          Case{4.5e-7, "4.5E-07"}, Case{123456789012345678.0, "1.23456789012346E+17"}, Case{2.0, "2"}}) {
        EXPECT_EQ(numberItem(c.value), c.written) << c.value;
        // What was written reads back to the same digits.
        const QByteArray again = numberItem(*itemNumber({c.written, false}, false));
        EXPECT_EQ(again, c.written);
    }
    // singleItem writes a float short enough that 1.1f comes out as "1.1", yet reading it back and
    // narrowing it to float gives the original value.
    for (float margin : {0.75f, 1.1f, 0.1f, 1.0f / 3.0f, 1e-7f, 1234.567f, 0.0f}) {
        const QByteArray written = singleItem(margin);
        EXPECT_EQ(static_cast<float>(*itemNumber({written, false}, true)), margin) << written.constData();
    }
    EXPECT_EQ(singleItem(1.1f), "1.1");
    EXPECT_EQ(singleItem(0.5f), ".5");
}

// A double quote inside text is written as an apostrophe, because double quotes delimit the item.
// The accented e can be encoded, but U+4E2D cannot, so the whole write is refused with empty bytes
// and an issue naming item 20113.
TEST(ClientFileFormat, DoubleQuoteIsWrittenAsApostropheAndUnencodableTextIsRefused)
{
    ReturnFields f;
    f.setText(Field::Page1_txtName, QStringLiteral("Joe's \"Diner\""));
    EXPECT_TRUE(clientFileBytes(f).contains("\r\n\"Joe's 'Diner'\"\r\n"));

    f.setText(Field::Extension_txtName, QStringLiteral("Caf\u00e9 \u4e2d"));
    std::optional<ItemIssue> refused;
    EXPECT_TRUE(clientFileBytes(f, &refused).isEmpty());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text(), QStringLiteral("Item 20113 of 20177 (frmExtension.txtName): holds the character "
                                              "U+4E2D, which the file's code page cannot store."));
}

// Four items hold values of the wrong shape: check 7, a short masked number, a quoted text where a
// check belongs, and 1 where a boolean belongs. Reading continues past each one, so item 32's
// "Acme" is still kept.
TEST(ClientFileFormat, ValuesThatDoNotFitTheirFieldsAreListedAndLeftEmpty)
{
    QList<QByteArray> items = lines(readFile(testData(QStringLiteral("new-return.D16"))));
    items[1] = "7\r";         // frmPage1.chkAddressChange
    items[2] = "\"12-34\"\r"; // frmPage1.mskFedEmployerIDNo
    items[20] = "\"1\"\r";    // frmPage1.chkQHTC, a text
    items[29] = "1\r";        // frmPage1.chkFEIN, not a boolean
    items[31] = "\"Acme\"\r"; // frmPage2.txtTaxPayerName, kept
    // lines() dropped the final empty piece, so the trailing newline is added back after joining.
    QByteArray bytes = items.join('\n') + '\n';

    ClientFileReader reader(bytes);
    ReturnFields fields;
    ASSERT_TRUE(reader.readTag());
    ASSERT_TRUE(reader.readItems(fields));
    ASSERT_EQ(reader.missed().size(), 4u);
    EXPECT_EQ(
        reader.missed()[0].text(),
        QStringLiteral("Item 2 of 20177 (frmPage1.chkAddressChange): expected a check value (0, 1 or 2), found 7."));
    EXPECT_EQ(reader.missed()[1].text(), QStringLiteral("Item 3 of 20177 (frmPage1.mskFedEmployerIDNo): expected a "
                                                        "text in the form ##-#######, found the text \"12-34\"."));
    EXPECT_EQ(reader.missed()[2].item, 21);
    EXPECT_EQ(reader.missed()[3].item, 30);
    EXPECT_EQ(fields.check(Field::Page1_chkAddressChange), 0);
    // A missed field keeps its default, which for this masked field is the placeholder
    // "__-_______", not an empty string.
    EXPECT_EQ(fields.text(Field::Page1_mskFedEmployerIDNo), QStringLiteral("__-_______"));
    EXPECT_EQ(fields.text(Field::Page2_txtTaxPayerName), QStringLiteral("Acme"));
}

// Three cuts end the file before an item, and one item holds text where a number belongs.
// endedEarly is true only for the cuts, though every case sets damage.
TEST(ClientFileFormat, DamageNamesTheItemAndWhatItShouldHold)
{
    const QByteArray reference = readFile(testData(QStringLiteral("new-return.D16")));
    struct Case {
        QByteArray bytes;
        const char* message;
        bool endedEarly;
    };
    QList<QByteArray> badNumber = lines(reference);
    // Index 20146 is item 20147, matching the item number in the expected message.
    badNumber[20146] = "about a day\r";
    const Case cases[] = {
        {firstLines(reference, 1),
         "Item 2 of 20177 (frmPage1.chkAddressChange): the file ends before this item; "
         "expected a check value (0, 1 or 2).",
         true},
        {firstLines(reference, 14080),
         "Item 14081 of 20177 (Schedule A total original cost of location 1): the file ends before this item; "
         "expected a text.",
         true},
        {firstLines(reference, 100),
         "Item 101 of 20177 (grdScheduleA of location 1, row 21, column 1): the file "
         "ends before this item; expected a text.",
         true},
        {badNumber.join('\n') + '\n', "Item 20147 of 20177 (ElapsedDays): expected a number, found about a day.",
         false},
    };
    for (const Case& c : cases) {
        ClientFileReader reader(c.bytes);
        ReturnFields fields;
        ASSERT_TRUE(reader.readTag());
        EXPECT_FALSE(reader.readItems(fields));
        ASSERT_TRUE(reader.damage());
        EXPECT_EQ(reader.damage()->text(), QString::fromLatin1(c.message));
        EXPECT_EQ(reader.endedEarly(), c.endedEarly);
    }
}
