#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// The lines of a settings file, grouped by section, with an index from each
// section and key (without regard to letter case) to its line, so that a
// lookup costs the same in a file of a few lines and in one of millions. The
// lines are kept as they were read: writing them back changes only the lines
// placed.
class SettingsText {
public:
    SettingsText();
    // Text with any line ends (CR LF, LF or CR); a last empty line is no line.
    explicit SettingsText(const QString& text);

    // The line read for the key: its first line in the first section of that
    // name that holds it; null when there is none.
    const QString* line(const QString& section, const QString& key) const;

    // Replaces the key's line in the first section of that name, or adds the
    // line after that section's last filled line, or adds the section at the
    // end.
    void place(const QString& section, const QString& key, const QString& line);

    // Every line, each followed by the line end.
    QString joined(QStringView lineEnd) const;

private:
    // The lines from one section's header to the next header; the first
    // block holds the lines before any header and has no header.
    struct Block {
        QStringList lines;
        // Folded key to the index in `lines` of its first line.
        QHash<QString, qsizetype> keys;
    };

    void addLine(const QString& line);
    void indexKey(Block& block, qsizetype index);

    std::vector<Block> m_blocks;
    // Folded section name to its blocks, in the order of the file.
    QHash<QString, QList<size_t>> m_sections;
};
