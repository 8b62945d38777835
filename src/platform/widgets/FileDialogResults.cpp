/*
 * Translates between Qt's file dialog strings and the program's own filter and result records,
 * keeping no state between calls. QtNameFilters makes the strings a dialog offers, and
 * ChosenFilterIndex rebuilds them to find the one that came back, so both depend on QtNameFilter
 * giving the same text for the same filter. The two result builders split paths at the last '/'
 * and mark empty input as cancelled.
 */
#include "FileDialogResults.h"

namespace zelvo {

namespace {

// Index of the separator that ends the folder part, or -1 for a bare name.
qsizetype LastSeparator(const QString& path) {
    return path.lastIndexOf(QLatin1Char('/'));
}

} // namespace

FileDialogResult OpenDialogResult(const QStringList& chosenPaths) {
    FileDialogResult result;
    if (chosenPaths.isEmpty()) {
        result.cancelled = true;
        return result;
    }
    // All paths of one open dialog share a folder; the first one names it.
    const qsizetype separator = LastSeparator(chosenPaths.first());
    // "/home/a/x.png" has its last '/' at 7, so left(7) gives "/home/a"; a bare name leaves the
    // folder empty.
    if (separator >= 0) {
        result.folder = chosenPaths.first().left(separator);
    }
    for (const QString& path : chosenPaths) {
        result.names << path.mid(LastSeparator(path) + 1);
    }
    result.count = static_cast<int>(result.names.size());
    return result;
}

FileDialogResult SaveDialogResult(const QString& chosenPath, int filterIndex) {
    FileDialogResult result;
    if (chosenPath.isEmpty()) {
        result.cancelled = true;
        return result;
    }
    const qsizetype separator = LastSeparator(chosenPath);
    // Adding 1 keeps the '/' in the folder. For a bare name, -1 + 1 = 0 gives an empty folder and
    // the whole path as the name.
    result.folder = chosenPath.left(separator + 1);
    result.names << chosenPath.mid(separator + 1);
    result.count = 1;
    result.filterIndex = filterIndex;
    return result;
}

QString CaseInsensitivePattern(const QString& pattern) {
    QString out;
    // A letter grows to at most four characters, as in "[bB]".
    out.reserve(pattern.size() * 4);
    bool inSet = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('[')) {
            inSet = true;
        } else if (c == QLatin1Char(']')) {
            inSet = false;
        }
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        // Characters without case, such as '*', '.' and digits, are copied as they are. So is a
        // set's content, since brackets inside brackets would break the pattern.
        if (inSet || lower == upper) {
            out += c;
        } else {
            out += QLatin1Char('[') + lower + upper + QLatin1Char(']');
        }
    }
    return out;
}

QString QtNameFilter(const FileFilter& filter) {
    QStringList patterns;
    for (const QString& pattern : filter.patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        if (!trimmed.isEmpty()) {
            patterns << CaseInsensitivePattern(trimmed);
        }
    }
    if (patterns.isEmpty()) {
        patterns << QStringLiteral("*");
    }
    // "PDF document (*.pdf)" with "*.pdf" becomes "PDF document (*.pdf) (*.[pP][dD][fF])".
    return filter.description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

QStringList QtNameFilters(const QVector<FileFilter>& filters) {
    QStringList out;
    for (const FileFilter& filter : filters) {
        out << QtNameFilter(filter);
    }
    return out;
}

int ChosenFilterIndex(const QVector<FileFilter>& filters, const QString& selectedNameFilter) {
    for (int i = 0; i < filters.size(); ++i) {
        // The full string is tried on all filters before any bare description. Of equal filters
        // the first wins.
        if (QtNameFilter(filters.at(i)) == selectedNameFilter) {
            return i + 1;
        }
    }
    for (int i = 0; i < filters.size(); ++i) {
        if (filters.at(i).description == selectedNameFilter) {
            return i + 1;
        }
    }
    return 0;
}

bool AsksBeforeOverwrite(std::uint32_t flags) {
    const std::uint32_t effective = flags == 0 ? dialog_flags::SaveDefaultFlags : flags;
    return (effective & dialog_flags::OverwritePrompt) != 0;
}

} // namespace zelvo
