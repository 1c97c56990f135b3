/*
 * Holds one in-memory list of document types and mirrors it as JSON text in a preference store.
 * Loading swaps in the stored list when it can be read and is not empty; a later change edits the
 * list in memory and then writes the whole of it back. The list and the store pointer are
 * function-local statics shared by the methods, so setStore has to come before init, and init
 * before lookups that should see the user's own types. The lookups read memory alone and work
 * without a store.
 */
#include "engine/category_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtGlobal>

#include "engine/name_matcher.h"
#include "utils/app_error.h"
#include "utils/ordered_json.h"
#include "utils/preference_store.h"

namespace {

// Leaves `tracked` at its default of false, so a type built here does not count for compliance
// until its flag is set.
DocCategory builtIn(const char16_t* name, std::initializer_list<const char16_t*> keywords,
                    std::optional<int> months)
{
    DocCategory category;
    category.name = QString::fromUtf16(name);
    for (const char16_t* keyword : keywords) {
        category.keywords.append(QString::fromUtf16(keyword));
    }
    category.validityMonths = months;
    return category;
}

// The list is filled on first use, so lookups find the built-in types even when init has not run.
// The reference is to the one shared copy: whatever a caller changes through it, every later
// reader sees.
QList<DocCategory>& catalogue()
{
    static QList<DocCategory> list = CategoryStore::builtIns();
    return list;
}

// Hands out a reference to the pointer itself, so that setStore can assign through it.
PreferenceStore*& storeSlot()
{
    static PreferenceStore* store = nullptr;
    return store;
}

PreferenceStore& givenStore()
{
    PreferenceStore* store = storeSlot();
    if (!store) {
        throw StateError(QStringLiteral("Belge türlerinin deposu ayarlanmadı."));
    }
    return *store;
}

// The stored catalogue, or none when the text is no JSON list of types.
std::optional<QList<DocCategory>> readStored(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // A valid JSON object is refused as well. An empty array passes and gives an empty list, which
    // init treats differently from none.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        return std::nullopt;
    }
    QList<DocCategory> list;
    try {
        for (const QJsonValue& item : document.array()) {
            if (!item.isObject()) {
                // One unfit item rejects the whole list. Keeping only the readable ones would let
                // the next save write the shortened list over the stored text.
                return std::nullopt;
            }
            list.append(DocCategory::fromJson(item.toObject()));
        }
    } catch (const FormatError&) {
        return std::nullopt;
    }
    return list;
}

}  // namespace

QList<DocCategory> CategoryStore::builtIns()
{
    return {
        builtIn(u"İşe Giriş Muayenesi", {u"işe giriş", u"ise giris", u"işe başlama"}, std::nullopt),
        builtIn(u"Periyodik Muayene", {u"periyodik", u"periyodik muayene", u"sağlık raporu"}, 12),
        builtIn(u"İSG Eğitimi",
                {u"iş sağlığı ve güvenliği eğitim", u"isg eğitim", u"eğitim katılım", u"temel isg"},
                12),
        builtIn(u"KKD Zimmet", {u"kişisel koruyucu", u"kkd", u"zimmet", u"teslim tutanağ"},
                std::nullopt),
        builtIn(u"Risk Değerlendirme", {u"risk değerlendirme", u"risk analiz"}, std::nullopt),
        builtIn(u"İş Teklifi", {u"teklif", u"fiyat teklifi"}, std::nullopt),
        builtIn(u"Fatura", {u"fatura", u"e-fatura"}, std::nullopt),
        builtIn(u"Sözleşme", {u"sözleşme", u"sozlesme", u"kontrat"}, std::nullopt),
    };
}

const QList<DocCategory>& CategoryStore::categories()
{
    return catalogue();
}

void CategoryStore::resetToBuiltIns()
{
    catalogue() = builtIns();
}

void CategoryStore::setStore(PreferenceStore* store)
{
    storeSlot() = store;
}

void CategoryStore::init()
{
    // Fetched first, so that a missing store throws before the catalogue is touched.
    PreferenceStore& store = givenStore();
    bool storedUnreadable = false;
    if (const std::optional<QString> stored = store.getString(kCatalogueKey)) {
        if (const std::optional<QList<DocCategory>> list = readStored(*stored)) {
            // A stored "[]" is readable but leaves the list in memory as it is; it does not count
            // as unreadable either, so the save below may replace it.
            if (!list->isEmpty()) {
                catalogue() = *list;
            }
        } else {
            // Keep the built-in types for this run and leave the stored text alone until the
            // user changes the catalogue, so the reset below does not overwrite it.
            storedUnreadable = true;
            qWarning("Belge türleri okunamadı; yerleşik türler kullanılıyor.");
        }
    }
    // An absent mark and a stored false both lead to the clearing; only a stored true skips it.
    if (store.getBool(kUntrackedKey) != true) {
        for (DocCategory& category : catalogue()) {
            category.tracked = false;
        }
        if (!storedUnreadable) {
            save();
        }
        // Set after the save: if that throws, the mark stays unset and the next init clears the
        // flags again.
        store.setBool(kUntrackedKey, true);
    }
}

void CategoryStore::save()
{
    QList<QByteArray> items;
    for (const DocCategory& category : catalogue()) {
        items.append(category.encoded());
    }
    // Joins the items as already encoded bytes, which keeps the key order that encoded gives them.
    givenStore().setString(kCatalogueKey, QString::fromUtf8(OrderedJson::array(items)));
}

void CategoryStore::addOrUpdate(const DocCategory& category,
                                const std::optional<QString>& previousName)
{
    givenStore();  // a change that cannot be saved is not made
    // For a rename the old name finds the entry: with previousName "Fatura" and a category named
    // "Makbuz", the "Fatura" entry is overwritten where it stands. Without previousName the new
    // name is looked for.
    const QString lookFor = previousName.value_or(category.name);
    QList<DocCategory>& list = catalogue();
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const DocCategory& c) { return c.name == lookFor; });
    if (it != list.end()) {
        *it = category;
    } else {
        // A new type goes last, so it loses ties in detectType to the types before it.
        list.append(category);
    }
    save();
}

void CategoryStore::remove(const QString& name)
{
    // Throws here when no store is set, while the list is still whole.
    givenStore();
    // An unknown name removes nothing, and the list is saved all the same.
    catalogue().removeIf([&](const DocCategory& c) { return c.name == name; });
    save();
}

QString CategoryStore::detectType(const QString& text)
{
    // Text and keywords go through the same normalisation, otherwise differences in spelling form
    // would hide a match.
    const QString normalized = NameMatcher::normalize(text);
    QString answer = kUnknownType;
    qsizetype bestLength = 0;
    for (const DocCategory& category : catalogue()) {
        for (const QString& keyword : category.keywords) {
            const QString needle = NameMatcher::normalize(keyword);
            if (needle.isEmpty()) {
                continue;
            }
            // The strict comparison lets the earlier type keep a tie, and testing the length first
            // spares a search that could not win. In a text with both "fatura" and "periyodik
            // muayene" the longer keyword decides.
            if (needle.size() > bestLength && normalized.contains(needle)) {
                bestLength = needle.size();
                answer = category.name;
            }
        }
    }
    return answer;
}

// None has two meanings here: the name is not in the catalogue, or its type does not expire. A
// caller that must tell them apart has to look at categories itself.
std::optional<int> CategoryStore::monthsFor(const QString& name)
{
    for (const DocCategory& category : catalogue()) {
        if (category.name == name) {
            return category.validityMonths;
        }
    }
    return std::nullopt;
}

QStringList CategoryStore::trackedNames()
{
    QStringList names;
    for (const DocCategory& category : catalogue()) {
        if (category.tracked) {
            names.append(category.name);
        }
    }
    return names;
}
