/*
 * Builds a document's tags from its type, its year and a fixed table of topic keywords searched in
 * the folded text and title. The one-argument tagsFor() does the folding and passes on to the
 * other, which adds the tags in that order through addOnce().
 */
#include "engine/auto_tags.h"

#include <QDateTime>

#include "engine/name_matcher.h"

namespace {

struct TopicTag {
    const char* keyword;  // normalised
    const char16_t* tag;
};

// Keywords match as substrings, so "teklif" is also found inside "teklifler". Table order is tag
// order.
const TopicTag kTopics[] = {
    {"yuksekte calisma", u"Yüksekte Çalışma"},
    {"sertifika", u"Sertifika"},
    {"egitim", u"Eğitim"},
    {"risk", u"Risk"},
    {"is guvenligi", u"İSG"},
    {"muayene", u"Muayene"},
    {"sozlesme", u"Sözleşme"},
    {"fatura", u"Fatura"},
    {"teklif", u"Teklif"},
    {"kkd", u"KKD"},
    {"ilk yardim", u"İlk Yardım"},
};

void addOnce(QStringList& tags, const QString& tag)
{
    if (!tags.contains(tag)) {
        tags.append(tag);
    }
}

}  // namespace

QStringList AutoTags::tagsFor(const DocumentRecord& document)
{
    return tagsFor(
        document, NameMatcher::normalize(document.textContent + QLatin1Char(' ') + document.title));
}

QStringList AutoTags::tagsFor(const DocumentRecord& document, const QString& foldedTextAndTitle)
{
    QStringList tags;
    if (!document.docType.isEmpty() && document.docType != DocumentRecord::kUnknownType) {
        addOnce(tags, document.docType);
    }
    // A document without a date of its own is tagged with the year it was created.
    const qint64 dateMs = document.documentDate.value_or(document.createdAt);
    addOnce(tags, QString::number(QDateTime::fromMSecsSinceEpoch(dateMs).date().year()));

    for (const TopicTag& topic : kTopics) {
        if (foldedTextAndTitle.contains(QLatin1String(topic.keyword))) {
            // A document of type "Fatura" whose text also contains the word keeps a single tag.
            addOnce(tags, QString::fromUtf16(topic.tag));
        }
    }
    return tags;
}
