/*
 * Builds a large firm in a temporary program folder, giving the benchmarks a well-filled database,
 * and can write the files that belong to its rows. The first call of instance() makes the folder,
 * points the database helper at it through environment variables and fills the tables in build();
 * a later call points the helper back if something has moved it. Rows come from fixed-seed
 * generators shared by several tables, so an added, dropped or moved draw changes the rows after
 * it. Tables refer to each other by row number, counted from 1. writeFiles() expects a database
 * holding the rows of build() and stores paths as another computer wrote them.
 */
#include "big_firm.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include "db/database_helper.h"
#include "models/app_user.h"
#include "engine/category_store.h"
#include "utils/memory_preference_store.h"
#include "db/sql_statement.h"
#include "db/sql_transaction.h"
#include "db/stock_balances.h"
#include "db/sqlite_database.h"
#include "models/satin_alma_talebi.h"
#include "models/servis_talebi.h"
#include "models/teklif.h"

namespace {

// A small fixed-seed generator (splitmix64): the same rows on every machine and library,
// unlike the distributions of <random>.
class Dice {
public:
    explicit Dice(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        // The state moves by an odd constant and wraps at 64 bits, which is well defined for
        // unsigned numbers. The lines below mix a copy, so the state itself stays a plain counter.
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    qint64 below(qint64 n) { return qint64(next() % quint64(n)); }
    // Takes one draw whatever the outcome. With 40, the remainders 0 to 39 of 100 count as a hit.
    bool chance(int percent) { return below(100) < percent; }
    template <class T, size_t N>
    const T& pick(const T (&items)[N])
    {
        // The array's length is the divisor of the draw, so adding or removing a word changes what
        // later runs pick, even for entries that stayed in place.
        return items[below(N)];
    }

private:
    quint64 m_state;
};

const char* const kFirstNames[] = {
    "Mehmet", "Ahmet",  "Mustafa", "Ali",    "Hüseyin", "Hasan",   "İbrahim",  "İsmail",
    "Osman",  "Yusuf",  "Murat",   "Ömer",   "Ramazan", "Halil",   "Süleyman", "Abdullah",
    "Mahmut", "Recep",  "Fatih",   "Kadir",  "Emre",    "Serkan",  "Burak",    "Çağrı",
    "Oğuz",   "Şükrü",  "Gökhan",  "Volkan", "Tuncay",  "Erdoğan", "Cengiz",   "Ümit",
    "Fatma",  "Ayşe",   "Emine",   "Hatice", "Zeynep",  "Elif",    "Meryem",   "Şerife",
    "Zehra",  "Sultan", "Hanife",  "Merve",  "Özlem",   "Yasemin", "Gülşen",   "Şule",
    "Derya",  "Esra",   "Büşra",   "Gül",    "Nur",     "Ebru",    "Sibel",    "Tuğba",
    "Çiğdem", "İlknur", "Songül",  "Dilek",
};
const char* const kLastNames[] = {
    "Yılmaz",  "Kaya",     "Demir",   "Şahin",    "Çelik", "Yıldız",  "Yıldırım", "Öztürk",
    "Aydın",   "Özdemir",  "Arslan",  "Doğan",    "Kılıç", "Aslan",   "Çetin",    "Kara",
    "Koç",     "Kurt",     "Özkan",   "Şimşek",   "Polat", "Özcan",   "Korkmaz",  "Çakır",
    "Erdoğan", "Yavuz",    "Can",     "Acar",     "Şen",   "Aktaş",   "Güler",    "Yalçın",
    "Güneş",   "Bozkurt",  "Bulut",   "Keskin",   "Ünal",  "Turan",   "Gül",      "Özer",
    "Işık",    "Kaplan",   "Avcı",    "Sarı",     "Tekin", "Taş",     "Köse",     "Yüksel",
    "Ateş",    "Aksoy",    "Ağaoğlu", "Karaca",   "Uçar",  "Demirci", "Ekinci",   "Tunç",
    "Ayhan",   "Altıntaş", "Erdem",   "Gündoğdu",
};
const char* const kFirmWords[] = {"Yapı",     "İnşaat",  "Mühendislik", "Elektrik", "Tesisat",
                                  "Nakliyat", "Ticaret", "Hırdavat",    "Beton",    "Asansör"};
// build() compares the picked text with two of these, "Periyodik Muayene" and "İSG Eğitimi", to
// decide which documents expire. Their spelling must stay the same in both places, or those
// documents lose their expiry date.
const char* const kDocTypes[] = {
    "İşe Giriş Muayenesi",
    "Periyodik Muayene",
    "İSG Eğitimi",
    "KKD Zimmet",
    "Risk Değerlendirme",
    "İş Teklifi",
    "Fatura",
    "Sözleşme",
    "Belirsiz",
};
// The category is drawn apart from the direction of the entry, so an income can carry a category
// that reads like an expense.
const char* const kCashCategories[] = {"Malzeme", "Yakıt",    "Yemek",   "Kira",  "Maaş",
                                       "Avans",   "Tahsilat", "Nakliye", "Vergi", "Kırtasiye"};
const char* const kMaterialNames[] = {
    "Çimento", "Kum",      "Demir Ø12", "Tuğla", "Alçı",    "Boya",  "Kablo 3x2,5",
    "Sigorta", "PVC Boru", "Vida",      "Dübel", "Eldiven", "Baret", "Yalıtım Köpüğü",
    "Seramik", "Silikon"};
const char* const kActions[] = {"Kasa geliri eklendi", "Kasa gideri eklendi",
                                "Cari borç eklendi",   "Cari tahsilat/ödeme eklendi",
                                "Çöpe taşındı",        "İçe aktarma"};
// Used for task titles, for the work done in site reports and for the sticky notes. A change here
// reaches the three tables.
const char* const kTaskWords[] = {"Keşif",   "Teslim",   "Ölçü alımı", "Kalıp söküm", "Beton döküm",
                                  "Denetim", "Toplantı", "Sevkiyat",   "Boya",        "Tesisat"};
const char* const kDevices[] = {"Kombi",     "Klima",    "Asansör",
                                "Jeneratör", "Hidrofor", "Yangın panosu"};
const char* const kComplaints[] = {"Arıza",        "Çalışmıyor",      "Ses yapıyor",
                                   "Su kaçırıyor", "Periyodik bakım", "Hata kodu veriyor"};
const char* const kWeathers[] = {"Güneşli", "Bulutlu", "Yağmurlu", "Karlı", "Rüzgârlı"};
// Words of scanned forms, certificates and invoices.
const char* const kPageWords[] = {
    "periyodik",
    "muayene",
    "formu",
    "işyeri",
    "hekimi",
    "tarih",
    "sonuç",
    "çalışmaya",
    "elverişlidir",
    "imza",
    "kaşe",
    "eğitim",
    "katılım",
    "belgesi",
    "iş",
    "sağlığı",
    "ve",
    "güvenliği",
    "temel",
    "konular",
    "süre",
    "saat",
    "eğitici",
    "onay",
    "risk",
    "değerlendirme",
    "tehlike",
    "önlem",
    "sorumlu",
    "firma",
    "adres",
    "vergi",
    "dairesi",
    "numarası",
    "fatura",
    "tutar",
    "kdv",
    "toplam",
    "ödeme",
    "vade",
    "teslim",
    "tutanağı",
    "kişisel",
    "koruyucu",
    "donanım",
    "baret",
    "eldiven",
    "gözlük",
    "şantiye",
    "proje",
    "blok",
    "kat",
    "daire",
    "mahallesi",
    "sokak",
    "no",
    "ilçe",
    "il",
    "telefon",
    "hastane",
    "laboratuvar",
    "akciğer",
    "grafisi",
    "odyometri",
    "solunum",
    "fonksiyon",
    "testi",
    "kan",
    "tahlili",
    "normal",
    "uygun",
    "görülmüştür",
    "düzenlenmiştir",
    "yönetmelik",
    "madde",
    "kapsamında",
    "geçerlilik",
    "bitiş",
    "başlangıç",
    "müdürlüğü",
    "belediyesi",
    "sözleşme",
    "taraflar",
    "işveren",
    "yüklenici",
    "bedel",
    "avans",
    "hakediş",
    "metraj",
    "birim",
};

// Surnames are many: most are made of a root and an ending (Karaoğlu, Akdağ, Gökçen).
const char* const kSurnameRoots[] = {"Kara", "Ak",  "Demir", "Öz",   "Yıl",  "Gök",  "Er",   "Kal",
                                     "Tun",  "Ay",  "Gül",   "Şen",  "Bay",  "Çak",  "Kurt", "Al",
                                     "Bal",  "Taş", "Yal",   "Kor",  "Uz",   "Sarı", "Bil",  "Dur",
                                     "Ekin", "Tok", "Türk",  "Ural", "Atak", "Coş"};
// With the 30 roots above, these 20 endings give up to 600 surnames besides the fixed list.
const char* const kSurnameEndings[] = {"oğlu", "can", "er",  "türk", "kan",   "soy", "baş",
                                       "dağ",  "taş", "han", "el",   "men",   "ci",  "lı",
                                       "göz",  "çay", "ay",  "gün",  "yiğit", "ok"};

// Takes two draws for a listed surname and three for a composed one, so a change of the percentage
// shifts whatever the same generator yields afterwards.
QString surname(Dice& dice)
{
    if (dice.chance(40)) {
        return QString::fromUtf8(dice.pick(kLastNames));
    }
    return QString::fromUtf8(dice.pick(kSurnameRoots)) +
           QString::fromUtf8(dice.pick(kSurnameEndings));
}

// Turkish words take their case and number as endings, so a page holds many forms of a word.
const char* const kSuffixes[] = {"ler", "lar", "nin",  "nın",  "ine", "ına", "de",     "da",
                                 "den", "dan", "leri", "ları", "si",  "sı",  "miştir", "mıştır"};

// A word as a scanner sometimes reads it: one letter dropped, doubled or replaced.
QString misread(Dice& dice, QString word)
{
    // Words of one or two letters come back as they are, without a draw; a lost letter would leave
    // almost nothing of them.
    if (word.size() < 3) {
        return word;
    }
    // The position lies between 0 and size - 1, so it is a valid index in the three cases below.
    const qsizetype at = dice.below(word.size());
    switch (dice.below(3)) {
    case 0:
        word.remove(at, 1);
        break;
    case 1:
        word.insert(at, word[at]);
        break;
    default:
        // The index runs from 0 to 7, the eight letters of the literal without its terminator. The
        // letter drawn can equal the one it replaces, and then the word stays unchanged.
        word[at] = QLatin1Char("aeilnrst"[dice.below(8)]);
        break;
    }
    return word;
}

// Midnight is taken in UTC, so the value does not depend on the time zone of the machine, and
// adding multiples of kDay lands on midnight again with no clock change in between.
qint64 dayMs(int year, int month, int day)
{
    return QDate(year, month, day).startOfDay(Qt::UTC).toMSecsSinceEpoch();
}

// The firm's history runs over these three years.
const qint64 kStart = dayMs(2023, 1, 1);
// 24 x 60 x 60 x 1000 milliseconds. The 64-bit type matters: multiplied by the 1095 days of the
// history it gives 94,608,000,000, far beyond a 32-bit int.
constexpr qint64 kDay = 86400000;
// 1095 days from 1 January 2023 end at the start of 31 December 2025, as 2024 has 366 days.
constexpr qint64 kHistoryDays = 3 * 365;
// The day-to-day work goes on this long after the history: planned, open and ahead.
constexpr qint64 kWorkAheadDays = 2 * 365;
// Tasks are given to the first workers, the foremen; the service's technicians come after them.
constexpr int kForemen = 60;
// Their ids are 61 to 100, right after the foremen's 1 to 60, so the firm needs at least 100
// workers for a technician to be one of them.
constexpr int kTechnicians = 40;

// The name depends on the index alone, through a generator of its own. build(), pageText() and the
// purchase requests can therefore ask for the same person separately and get the same name,
// without disturbing the generators they draw from. The index counts from 0, while the row id is
// one higher.
QString personName(int index)
{
    Dice dice(0xA11CE + quint64(index));
    QString name = QString::fromUtf8(dice.pick(kFirstNames));
    // About one person in eight has a second given name, which can be the same as the first.
    if (dice.chance(12)) {
        name += QLatin1Char(' ') + QString::fromUtf8(dice.pick(kFirstNames));
    }
    name += QLatin1Char(' ') + surname(dice);
    if (index >= BigFirm::kWorkers) {
        // Customers and suppliers are firms more often than people.
        name += QLatin1Char(' ') + QString::fromUtf8(dice.pick(kFirmWords)) +
                QStringLiteral(" Ltd. Şti.");
    }
    return name;
}

// The remainder is taken before the addition: index 0 gives 10000000000 and index 1 gives
// 10000007919. The result has 11 digits for non-negative indexes, and numbers repeat only after
// more than eleven million persons.
QString personIdNumber(int index)
{
    return QString::number(10000000000LL + qint64(index) * 7919LL % 89999999999LL);
}

// Runs `fill` for rows 0 to count - 1 with one prepared statement, in one transaction.
template <class Fill>
void insertRows(SqliteDatabase& db, const char* sql, int count, Fill fill)
{
    // Without a surrounding transaction SQLite would commit after each inserted row, which is far
    // slower for tables of this size.
    SqlTransaction transaction(db);
    SqlStatement insert = db.prepare(QString::fromUtf8(sql));
    for (int i = 0; i < count; ++i) {
        // The list from `fill` must have one value for each question mark, in column order. `fill`
        // is called once a row with rising i, which the callbacks drawing from a shared generator
        // rely on.
        insert.bindAll(fill(i));
        insert.step();
        // A stepped statement has to be reset before new values can be bound to it for the next
        // row.
        insert.reset();
    }
    transaction.commit();
}

// Both arguments are evaluated before the call, so a value drawn here uses up a draw even when it
// is thrown away. In nullable(dice.chance(20), 1 + dice.below(kProjects)) the project number is
// drawn for the rows without a project too. The empty QVariant stands for a column without a
// value.
QVariant nullable(bool present, const QVariant& value)
{
    return present ? value : QVariant();
}

}  // namespace

// The firm is built on the first call, which therefore takes long; call it outside a timed
// section. Later calls return the same object.
BigFirm& BigFirm::instance()
{
    static BigFirm firm;
    // A benchmark may have changed HOME and closed the database since the last call, as useHome()
    // in the backup benchmark does, so the helper is brought back before the firm is handed out.
    firm.pointHelperHere();
    return firm;
}

BigFirm::BigFirm() : m_home(std::make_unique<QTemporaryDir>())
{
    // QTemporaryDir makes the folder readable by its owner alone.
    pointHelperHere();
    // The path can be asked for once the environment names the new folder, so this follows
    // pointHelperHere(). That first call still sees an empty m_filePath and a foreign HOME, and so
    // opens the database instead of returning early.
    m_filePath = DatabaseHelper::instance().dbFilePath();
    build();
}

// Makes the firm's folder the home of this process and opens the database there. The environment
// is shared by the whole process, so whatever looks up the home or documents folder afterwards
// sees the firm's one as well.
void BigFirm::pointHelperHere()
{
    const QByteArray home = m_home->path().toUtf8();
    // Nothing is done when HOME, the open state and the path of the open database agree. HOME by
    // itself would not be enough, since the database may have been closed or opened from another
    // folder.
    if (qgetenv("HOME") == home && DatabaseHelper::instance().isOpen() &&
        DatabaseHelper::instance().database().path() == m_filePath) {
        return;
    }
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DOCUMENTS_DIR", home + "/Documents");
    // The variables are set before the close and the reopening, so that the fresh lookup of the
    // path finds the new folder.
    DatabaseHelper::instance().close();
    // Called for its effect: asking for the database opens it, and the returned reference is not
    // needed here.
    DatabaseHelper::instance().database();
}

// Makes the text of a scanned page: a firm's heading, then loose words with dates, numbers and
// surnames, and one line with the name and identity number of the given person. The length is
// counted in UTF-8 bytes and can run over `bytes` by part of the last word. `personIndex` counts
// from 0. `bytes` must be at least 2, as half of it is the divisor of a draw.
QString BigFirm::pageText(quint64 seed, int bytes, int personIndex)
{
    Dice dice(seed);
    QString page =
        QStringLiteral("%1 %2 A.Ş.\n").arg(surname(dice), QString::fromUtf8(dice.pick(kFirmWords)));
    // Measured in UTF-8 because letters such as ş and ğ take two bytes there but count as one in a
    // QString.
    QByteArray utf8 = page.toUtf8();
    // The byte offset from which the name line may appear, in the first half of the page: 0 to 999
    // for a page of 2000 bytes. That leaves room for it before the loop ends.
    int nameLine = int(dice.below(bytes / 2));
    int written = int(utf8.size());
    QStringList words;
    while (written < bytes) {
        QString word;
        if (nameLine >= 0 && written >= nameLine) {
            word = QStringLiteral("\nAdı Soyadı: %1 T.C. Kimlik No: %2\n")
                       .arg(personName(personIndex), personIdNumber(personIndex));
            // A negative value marks the line as written, so it appears once.
            nameLine = -1;
        } else if (dice.chance(6)) {
            // Days stop at 28, which makes the date valid in every month. Day 5, month 3 and year
            // 2022 give "05.03.2022"; the years run from 2020 to 2025.
            word = QStringLiteral("%1.%2.%3")
                       .arg(1 + dice.below(28), 2, 10, QLatin1Char('0'))
                       .arg(1 + dice.below(12), 2, 10, QLatin1Char('0'))
                       .arg(2020 + dice.below(6));
        } else if (dice.chance(4)) {
            // The chances are tried one after another, so this one applies to the 94 percent of
            // words that are not dates. In the end about 87 words of 100 come from the page words
            // below.
            word = QString::number(dice.below(100000));
        } else if (dice.chance(3)) {
            // Another person mentioned in passing, as on lists and signatures.
            word = surname(dice);
        } else {
            word = QString::fromUtf8(dice.pick(kPageWords));
            // The ending is picked without regard to the word, so vowel harmony is not kept and
            // some forms are ones that do not occur in real Turkish.
            if (dice.chance(35)) {
                word += QString::fromUtf8(dice.pick(kSuffixes));
            }
        }
        // Applies to whatever was chosen above, dates, numbers and the name line included. On
        // about 3 pages of 100 the name line therefore has one character dropped, doubled or
        // replaced.
        if (dice.chance(3)) {
            word = misread(dice, word);
        }
        words.append(word);
        // The extra byte is the space put in by the join below. The last word has none after it,
        // so the count is one too high and the page can end at bytes - 1.
        written += int(word.toUtf8().size()) + 1;
    }
    return page + words.join(QLatin1Char(' '));
}

// Fills the empty tables one after the other. References between them are computed, not looked up:
// row i of a table is taken to have id i + 1, so ids are drawn from 1 to the count of the other
// table. The tables up to the attendance share `dice`; the later ones have generators of their
// own, which lets them change without touching the earlier rows.
void BigFirm::build()
{
    SqliteDatabase& db = DatabaseHelper::instance().database();
    Dice dice(20250101);

    insertRows(
        db,
        "INSERT INTO cash_books (name, isBank, iban, bankName, createdAt) "
        "VALUES (?, ?, ?, ?, ?)",
        kCashBooks, [&](int i) -> QVariantList {
            // Odd rows are bank accounts and even rows are cash boxes, which leaves the bank
            // columns of the latter empty.
            const bool bank = i % 2 == 1;
            return {
                bank ? QStringLiteral("Banka %1").arg(i) : QStringLiteral("Kasa %1").arg(i),
                bank ? 1 : 0,
                bank ? QStringLiteral("TR33 0006 1005 1978 6457 8413 %1").arg(10 + i) : QString(),
                bank ? QStringLiteral("Ziraat Bankası") : QString(), kStart + i};
        });

    insertRows(
        db,
        "INSERT INTO employees (fullName, role, phone, idNumber, aliases, dailyWage, startDate, "
        "createdAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        kPersons, [&](int i) -> QVariantList {
            // The first kWorkers rows are the workers and the rest are customers and suppliers.
            // Later tables depend on this split when they draw ids from 1 to kWorkers or from
            // kWorkers + 1 to kPersons.
            const bool worker = i < kWorkers;
            const QString name = personName(i);
            QString aliases;
            if (dice.chance(5)) {
                // The short form forms and lists use: the first given name and the surname.
                const QStringList parts = name.split(QLatin1Char(' '));
                // A worker called "Mehmet Ali Kaya" gets "Mehmet Kaya". With a single given name
                // the alias equals the full name.
                aliases = parts.first() + QLatin1Char(' ') + parts.last();
            }
            // After the workers, an index divisible by three is a supplier and the others are
            // customers; the `supplier` helper further down repeats this rule and must change with
            // it. The phone offset keeps nine digits after "05". Wages run from 900 to 1875 in
            // steps of 25 and are drawn for workers alone, while the start date is drawn for
            // everybody and then dropped for the others.
            return {name,
                    worker ? QStringLiteral("calisan")
                           : (i % 3 == 0 ? QStringLiteral("tedarikci") : QStringLiteral("musteri")),
                    QStringLiteral("05%1").arg(300000000 + dice.below(99999999)),
                    worker ? personIdNumber(i) : QString(),
                    aliases,
                    worker ? 900.0 + double(dice.below(40)) * 25.0 : 0.0,
                    nullable(worker, kStart + dice.below(kHistoryDays) * kDay),
                    kStart + i};
        });

    insertRows(db, "INSERT INTO projects (name, customerId, status, createdAt) VALUES (?, ?, ?, ?)",
               kProjects, [&](int i) -> QVariantList {
                   // The customer is drawn from ids kWorkers + 1 to kPersons, which takes in
                   // suppliers as well as customers. The statuses 0 to 3 take turns.
                   return {QStringLiteral("Proje %1 %2").arg(i + 1).arg(surname(dice)),
                           kWorkers + 1 + dice.below(kPersons - kWorkers), qint64(i % 4),
                           kStart + i * kDay};
               });

    insertRows(db,
               "INSERT INTO cash_entries (bookId, ts, amount, isIncome, note, category, projectId) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               kCashEntries, [&](int i) -> QVariantList {
                   // The division comes first and gives a fixed step between rows: a table of
                   // 100,000 rows would have one entry every 946,080 ms, about 16 minutes.
                   // Rounding down keeps the last row inside the history, and times rise with the
                   // row id.
                   const qint64 ts = kStart + qint64(i) * (kHistoryDays * kDay / kCashEntries);
                   // Amounts are drawn in hundredths, from 0.00 to 49,999.99. About one entry in
                   // five belongs to a project.
                   return {1 + dice.below(kCashBooks),
                           ts,
                           double(dice.below(5000000)) / 100.0,
                           dice.chance(45) ? 1 : 0,
                           QStringLiteral("Fiş %1").arg(i),
                           QString::fromUtf8(dice.pick(kCashCategories)),
                           nullable(dice.chance(20), 1 + dice.below(kProjects))};
               });

    insertRows(db,
               "INSERT INTO cari_hareketleri (employeeId, ts, tur, amount, note, dueDate, "
               "cashEntryId, projectId, createdAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               kCariMovements, [&](int i) -> QVariantList {
                   const qint64 ts = kStart + qint64(i) * (kHistoryDays * kDay / kCariMovements);
                   const bool debt = dice.chance(55);
                   // A debt falls due 30 days after its date. A payment has no due date, and about
                   // half of them name a cash entry; that entry is drawn freely, so its amount and
                   // date do not match the payment's.
                   return {kWorkers + 1 + dice.below(kPersons - kWorkers),
                           ts,
                           debt ? 0 : 1,
                           double(dice.below(20000000)) / 100.0,
                           debt ? QStringLiteral("Fatura %1").arg(i) : QStringLiteral("Ödeme"),
                           nullable(debt, ts + 30 * kDay),
                           nullable(!debt && dice.chance(50), 1 + dice.below(kCashEntries)),
                           nullable(dice.chance(25), 1 + dice.below(kProjects)),
                           ts};
               });

    insertRows(db,
               "INSERT INTO stok_malzemeleri (name, unit, criticalLevel, salePrice, costPrice, "
               "barkod, createdAt) VALUES (?, ?, ?, ?, ?, ?, ?)",
               kMaterials, [&](int i) -> QVariantList {
                   // The names repeat, so the row number is added to tell the materials apart. The
                   // barcode counts up from a 13-digit number and is different for each material.
                   return {QStringLiteral("%1 %2")
                               .arg(QString::fromUtf8(dice.pick(kMaterialNames)))
                               .arg(i + 1),
                           i % 3 == 0 ? QStringLiteral("adet") : QStringLiteral("kg"),
                           double(dice.below(50)),
                           double(dice.below(100000)) / 100.0,
                           double(dice.below(80000)) / 100.0,
                           QString::number(8690000000000LL + i),
                           kStart};
               });

    // Put in without the kept balances' triggers and summed once after, as a module restore
    // does.
    StockBalances::dropTriggers(db);
    // Must come after the triggers are dropped and before they are created again; with them in
    // place each inserted row would also update a balance.
    insertRows(db,
               "INSERT INTO stok_hareketleri (malzemeId, ts, tur, miktar, projectId, note, "
               "createdAt, unitCost) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               kStockMovements, [&](int i) -> QVariantList {
                   const qint64 ts = kStart + qint64(i) * (kHistoryDays * kDay / kStockMovements);
                   const bool in = dice.chance(40);
                   // Quantities run from 1.00 to 100.75 in quarters, which a double holds exactly.
                   // A project goes with outgoing rows and a unit cost with incoming ones. Nothing
                   // compares the quantity with the stock at hand, so a balance can fall below
                   // zero.
                   return {1 + dice.below(kMaterials),
                           ts,
                           in ? 0 : 1,
                           1.0 + double(dice.below(400)) / 4.0,
                           nullable(!in && dice.chance(30), 1 + dice.below(kProjects)),
                           in ? QStringLiteral("Alış") : QString(),
                           ts,
                           nullable(in, double(dice.below(10000)) / 100.0)};
               });
    {
        // One transaction covers both steps, so the triggers are not committed without the
        // balances they have to build on.
        SqlTransaction transaction(db);
        StockBalances::createTriggers(db);
        StockBalances::refill(db);
        transaction.commit();
    }

    insertRows(
        db,
        "INSERT INTO documents (employeeId, title, filePath, docType, sourceFile, pageCount, "
        "textContent, documentDate, expiryDate, groupId, version, createdAt, isDeleted, deletedAt) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        kDocuments, [&](int i) -> QVariantList {
            const bool assigned = dice.chance(90);
            // Drawn even for the tenth of the documents that stay unassigned. Their page text
            // still names this worker, so the person can be found from the text though employeeId
            // is empty.
            const int person = int(dice.below(kWorkers));
            const QString type = QString::fromUtf8(dice.pick(kDocTypes));
            const qint64 created = kStart + qint64(i) * (kHistoryDays * kDay / kDocuments);
            const bool expires = type == QLatin1String("Periyodik Muayene") ||
                                 type == QString::fromUtf8("İSG Eğitimi");
            const bool trashed = dice.chance(2);
            // Rows are grouped in threes: row 7 would be version 2 of "grup-2". As the chance is
            // taken row by row, a group can lack some of its versions.
            const bool versioned = dice.chance(3);
            const QString file = QStringLiteral("belge_%1.pdf").arg(i);
            // The page text gets a seed of its own from the row number, so it does not use up
            // draws of `dice`. The path and file name count from 0; writeFiles() later replaces
            // the path with one that carries the row id.
            return {nullable(assigned, person + 1),
                    QString(type + QLatin1Char(' ') + QString::number(i)),
                    QString(QStringLiteral("/belgeler/") + file),
                    type,
                    file,
                    1 + dice.below(3),
                    pageText(quint64(i) * 31 + 7, 2000, person),
                    created,
                    nullable(expires, created + 365 * kDay),
                    nullable(versioned, QStringLiteral("grup-%1").arg(i / 3)),
                    versioned ? 1 + i % 3 : 1,
                    created,
                    trashed ? 1 : 0,
                    nullable(trashed, created + 5 * kDay)};
        });

    insertRows(db, "INSERT INTO activity_log (ts, action, detail, actor) VALUES (?, ?, ?, ?)",
               kActivityLines, [&](int i) -> QVariantList {
                   // Book and amount follow from the row number, the amount running from 0 to 976
                   // and starting over.
                   return {kStart + qint64(i) * (kHistoryDays * kDay / kActivityLines),
                           QString::fromUtf8(dice.pick(kActions)),
                           QStringLiteral("Kasa %1 · %2.00 ₺").arg(i % kCashBooks).arg(i % 977),
                           QStringLiteral("Sahip")};
               });

    // Working days (Monday to Saturday) of every month, one row a worker and day.
    QList<qint64> days;
    // Month 14 gives March of the second year: 14 / 12 adds one year and 1 + 14 % 12 is 3.
    for (int m = 0; m < kAttendanceMonths; ++m) {
        const QDate first(kFirstAttendanceYear + m / 12, 1 + m % 12, 1);
        for (QDate d = first; d.month() == first.month(); d = d.addDays(1)) {
            if (d.dayOfWeek() != Qt::Sunday) {
                // A day is stored as one number whose order is that of the calendar: 7 March 2025
                // becomes 20250307.
                days.append(d.year() * 10000 + d.month() * 100 + d.day());
            }
        }
    }
    // Days times workers gives one row for each pair. The remainder picks the worker and the
    // quotient the day: with 200 workers, row 450 would be worker 51 on the third day. Rows are
    // thus ordered by day first.
    insertRows(db, "INSERT INTO attendance (employeeId, ymd, status, overtime) VALUES (?, ?, ?, ?)",
               int(days.size()) * kAttendanceWorkers, [&](int i) -> QVariantList {
                   // Status 0 takes about nine rows in ten and the rest share 1 to 3. Overtime is
                   // drawn separately, so it also occurs beside a status other than 0.
                   return {1 + i % kAttendanceWorkers, days[i / kAttendanceWorkers],
                           dice.chance(90) ? 0 : 1 + dice.below(3), dice.chance(15) ? 1.5 : 0.0};
               });

    // Cheques and notes from a generator of their own, so the rows above stay as they were:
    // mostly in the portfolio, due over the history and the months after it.
    Dice papers(20261215);
    insertRows(db,
               "INSERT INTO cek_senet (yon, tur, employeeId, amount, dueDate, status, bankInfo, "
               "note, createdAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               kCekSenetler, [&](int i) -> QVariantList {
                   const qint64 created = kStart + qint64(i) * (kHistoryDays * kDay / kCekSenetler);
                   // Papers fall due 30 to 179 days after they were made, so the last ones are due
                   // about half a year past the history. About 60 of 100 have status 0, the others
                   // 1 to 3.
                   return {papers.below(2),
                           papers.below(2),
                           kWorkers + 1 + papers.below(kPersons - kWorkers),
                           double(papers.below(50000000)) / 100.0,
                           created + (30 + papers.below(150)) * kDay,
                           papers.chance(60) ? 0 : 1 + papers.below(3),
                           QStringLiteral("Banka %1").arg(i % 12),
                           QStringLiteral("Kağıt %1").arg(i),
                           created};
               });

    // The day-to-day work, also from a generator of its own: tasks, service requests, site
    // reports, quotes and purchases over the history and two years after it, the older ones done.
    Dice work(20261216);
    const qint64 historyEnd = kStart + kHistoryDays * kDay;
    // Spreads `count` rows evenly over the 1095 days of history and the 730 days after it. The
    // history is 1095 of 1825 days, so about the first 60 percent of the rows lie before
    // historyEnd.
    const auto over = [](int i, int count) {
        return kStart + qint64(i) * ((kHistoryDays + kWorkAheadDays) * kDay / count);
    };
    insertRows(db,
               "INSERT INTO tasks (title, due, allDay, done, doneAt, remind, note, createdAt, "
               "assignedTo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               kTasks, [&](int i) -> QVariantList {
                   const qint64 due = over(i, kTasks);
                   // Tasks due within the history are mostly done and later ones mostly open, as
                   // in a firm seen at the end of its history.
                   const bool done = work.chance(due < historyEnd ? 90 : 10);
                   // A done task was finished 0 to 2 days after it fell due, and a task is made up
                   // to 13 days ahead. About two in three are given to a foreman, with id 1 to 60.
                   return {QStringLiteral("%1 %2").arg(QString::fromUtf8(work.pick(kTaskWords)),
                                                       QString::number(i + 1)),
                           due,
                           work.chance(70) ? 1 : 0,
                           done ? 1 : 0,
                           nullable(done, due + work.below(3) * kDay),
                           0,
                           QString(),
                           due - work.below(14) * kDay,
                           nullable(work.chance(66), 1 + work.below(kForemen))};
               });
    insertRows(db,
               "INSERT INTO servis_talepleri (customerId, cihazAciklama, sikayet, durum, oncelik, "
               "teknisyenId, olusturmaTs, tamamlanmaTs, iscilikUcreti, planlanmaTs, createdAt) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               kServisTalepleri, [&](int i) -> QVariantList {
                   const qint64 opened = over(i, kServisTalepleri);
                   const bool closed = opened < historyEnd && work.chance(85);
                   // A closed request has the finished state. The others draw from the whole range
                   // of states, whose values are taken to run from 0 to kServisDurumuCount - 1.
                   const qint64 state =
                       closed ? qint64(ServisDurumu::tamamlandi) : work.below(kServisDurumuCount);
                   const bool planned = work.chance(70);
                   // The technician and the planned day depend on the same flag, so they are
                   // present or absent together. The finishing time and the labour fee likewise go
                   // with `closed`.
                   return {kWorkers + 1 + work.below(kPersons - kWorkers),
                           QStringLiteral("%1 %2").arg(QString::fromUtf8(work.pick(kDevices)),
                                                       QString::number(i + 1)),
                           QString::fromUtf8(work.pick(kComplaints)),
                           state,
                           work.chance(15) ? 1 : 0,
                           nullable(planned, 1 + kForemen + work.below(kTechnicians)),
                           opened,
                           nullable(closed, opened + (1 + work.below(5)) * kDay),
                           closed ? double(work.below(300000)) / 100.0 : 0.0,
                           nullable(planned, opened + work.below(7) * kDay),
                           opened};
               });
    insertRows(
        db,
        "INSERT INTO site_reports (siteName, date, weather, crew, workDone, createdAt, "
        "projectId) VALUES (?, ?, ?, ?, ?, ?, ?)",
        kSiteReports, [&](int i) -> QVariantList {
            // Drawn once and used both for the site's name and for projectId, which keeps the two
            // in agreement.
            const qint64 project = 1 + work.below(kProjects);
            const qint64 day = over(i, kSiteReports);
            return {
                QStringLiteral("Şantiye %1").arg(project),
                day,
                QString::fromUtf8(work.pick(kWeathers)),
                QStringLiteral("%1 usta, %2 işçi").arg(1 + work.below(4)).arg(2 + work.below(12)),
                QStringLiteral("%1 %2. kat")
                    .arg(QString::fromUtf8(work.pick(kTaskWords)))
                    .arg(1 + work.below(8)),
                day,
                project};
        });
    insertRows(db,
               "INSERT INTO teklifler (customerId, projectId, amount, date, validUntil, status, "
               "note, createdAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               kTeklifler, [&](int i) -> QVariantList {
                   const qint64 date = over(i, kTeklifler);
                   const qint64 status = work.below(kTeklifDurumuCount);
                   // An accepted quote belongs to a project in about half of the cases; a quote in
                   // another state has none.
                   const bool accepted = status == qint64(TeklifDurumu::kabulEdildi);
                   return {kWorkers + 1 + work.below(kPersons - kWorkers),
                           nullable(accepted && work.chance(50), 1 + work.below(kProjects)),
                           double(work.below(50000000)) / 100.0,
                           date,
                           date + 30 * kDay,
                           status,
                           QString(),
                           date};
               });
    // The suppliers among the persons: after the workers, every index divisible by three.
    constexpr int kFirstSupplier = (kWorkers + 2) / 3 * 3;
    // Gives the id of a random supplier. If the workers were 100 and the persons 110, the first
    // supplier index would be 102 and the draw would have three outcomes, the indexes 102, 105 and
    // 108, with ids 103, 106 and 109. There must be at least one supplier after the workers.
    const auto supplier = [&work] {
        return kFirstSupplier + 1 + 3 * work.below((kPersons - 1 - kFirstSupplier) / 3 + 1);
    };
    insertRows(db,
               "INSERT INTO alis_faturalari (employeeId, projectId, faturaNo, amount, date, "
               "dueDate, note, createdAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               kAlisFaturalari, [&](int i) -> QVariantList {
                   const qint64 date = over(i, kAlisFaturalari);
                   // Invoice numbers count up from AF100000, so they do not repeat. Payment is due
                   // after 30 days.
                   return {supplier(),
                           nullable(work.chance(60), 1 + work.below(kProjects)),
                           QStringLiteral("AF%1").arg(100000 + i),
                           double(work.below(20000000)) / 100.0,
                           date,
                           date + 30 * kDay,
                           QString(),
                           date};
               });
    insertRows(
        db,
        "INSERT INTO satin_alma_talepleri (malzemeAdi, malzemeId, miktar, birim, projectId, "
        "durum, supplierId, unitPrice, requestedBy, createdAt) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        kSatinAlmaTalepleri, [&](int i) -> QVariantList {
            const qint64 material = 1 + work.below(kMaterials);
            // Requests from the history are completed without exception, while the later ones draw
            // from the whole range of states.
            const bool old = over(i, kSatinAlmaTalepleri) < historyEnd;
            // The requester is stored as a name and not as an id; personName() gives the same
            // spelling as the worker's row in employees.
            return {QStringLiteral("%1 %2")
                        .arg(QString::fromUtf8(work.pick(kMaterialNames)))
                        .arg(material),
                    material,
                    1.0 + double(work.below(200)),
                    QStringLiteral("adet"),
                    nullable(work.chance(70), 1 + work.below(kProjects)),
                    old ? qint64(SatinAlmaDurumu::tamamlandi) : work.below(kSatinAlmaDurumuCount),
                    nullable(work.chance(60), supplier()),
                    nullable(work.chance(60), double(work.below(100000)) / 100.0),
                    personName(int(work.below(kWorkers))),
                    over(i, kSatinAlmaTalepleri)};
        });
    // The sticky notes of an office that uses its board: the older reminders fell due and were
    // never dismissed, so they pulse.
    Dice notes(20261218);
    insertRows(db,
               "INSERT INTO sticky_notes (text, color, reminderAt, reminderAcknowledged, "
               "createdAt) VALUES (?, ?, ?, ?, ?)",
               kStickyNotes, [&](int i) -> QVariantList {
                   // The notes are three days apart, counted back from the end of the history, so
                   // the last one was made three days before it.
                   const qint64 created = historyEnd - qint64(kStickyNotes - i) * 3 * kDay;
                   const bool reminds = i % 3 != 2;
                   // Two notes in three have a reminder, 1 to 5 days after they were made. The
                   // reminder of the last notes can therefore lie up to two days past the history.
                   return {QStringLiteral("%1 %2").arg(QString::fromUtf8(notes.pick(kTaskWords)),
                                                       QString::number(i + 1)),
                           notes.below(4), nullable(reminds, created + (1 + notes.below(5)) * kDay),
                           0, created};
               });
}

namespace {

// Where the firm's old computer kept its program folder, in the form its paths were stored.
const QString kOldProgramDir = QStringLiteral("C:\\Users\\eski\\Documents\\mirvel\\");

// Writes files below the program folder and keeps count of them. The path it returns is not where
// the file lies: it has the old computer's folder in front, while the last two parts, folder and
// file name, match the real file.
class FileWriter {
public:
    // Keeps a reference to `files`, so the caller's object must outlive the writer. The totals are
    // added to what it already holds.
    FileWriter(const QString& programDir, BigFirm::Files& files)
        : m_root(programDir), m_files(files)
    {}

    // Writes the file and returns the path stored for it on the old computer.
    QString write(const QString& folder, const QString& name, const QByteArray& content)
    {
        // Thousands of files share a few folders, and remembering the ones already made saves a
        // file system call for each further file.
        if (!m_made.contains(folder)) {
            QDir().mkpath(m_root.filePath(folder));
            m_made.insert(folder);
        }
        QFile file(m_root.filePath(folder + QLatin1Char('/') + name));
        // A short write, as on a full disk, counts as a failure too. qFatal ends the program,
        // since figures measured on an incomplete firm would mean nothing.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            qFatal("the firm's files cannot be written");
        }
        ++m_files.count;
        m_files.bytes += content.size();
        // Backslashes are used as on Windows: a receipt's path ends in "receipts\fis_" and its
        // number, while the file itself is written with forward slashes.
        return kOldProgramDir + folder + QLatin1Char('\\') + name;
    }

private:
    QDir m_root;
    BigFirm::Files& m_files;
    QSet<QString> m_made;
};

// Makes a file of exactly `size` bytes that starts like a PDF and goes on with plain words and
// numbers. It has no PDF structure, so it serves for copying and packing and cannot be opened as a
// document. Its repeated words compress well, unlike the photos.
QByteArray documentBytes(Dice& dice, qsizetype size)
{
    QByteArray bytes("%PDF-1.7\n");
    while (bytes.size() < size) {
        bytes.append(dice.pick(kPageWords)).append(' ');
        bytes.append(QByteArray::number(dice.below(100000))).append(dice.chance(10) ? '\n' : ' ');
    }
    // The loop runs over the size by part of a word, and the cut can fall inside a letter of two
    // bytes.
    bytes.truncate(size);
    return bytes;
}

// Random bytes barely shrink under compression, much like real JPEG data. There is no image
// header, so the result cannot be shown as a picture.
QByteArray photoBytes(Dice& dice, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i + 8 <= size; i += 8) {
        const quint64 value = dice.next();
        // Copying with memcpy avoids writing through a cast pointer, which would break the
        // aliasing rules.
        memcpy(bytes.data() + i, &value, 8);
    }
    return bytes;
}

}  // namespace

// Writes files for the first rows of each kind and stores their paths in `db`, which has to be a
// database filled by build(). Besides updating rows it adds receipts, service requests and site
// reports, so a second call on the same database would add them again. `divisor` must be at least
// 1. With 1, the files other than documents come to 7,224.
BigFirm::Files BigFirm::writeFiles(SqliteDatabase& db, const QString& programDir, int divisor)
{
    Files files;
    FileWriter writer(programDir, files);
    Dice dice(20260305);
    // Photo names carry a time in milliseconds, as the program names them.
    qint64 stamp = dayMs(2024, 1, 1);
    // Writes one photo of `from` to `to` - 1 bytes and returns its stored path. The stamp goes up
    // by one each time, which keeps the names apart within a folder. After the call `stamp` holds
    // the number of the photo just written, and the rows below use it as their time.
    const auto photo = [&](const QString& folder, const QString& prefix, const char* suffix,
                           qsizetype from, qsizetype to) {
        const qsizetype size = from + qsizetype(dice.below(to - from));
        return writer.write(folder, prefix + QString::number(++stamp) + QLatin1String(suffix),
                            photoBytes(dice, size));
    };
    // At least one of each kind remains, however large the divisor. Halving the result for pairs
    // can still give zero: 2000 with a divisor of 1500 is 1, and half of that is 0.
    const auto count = [divisor](int n) { return qMax(1, n / divisor); };

    SqlTransaction transaction(db);
    // The rows are read into a list before the loop, so the updates below do not change a table
    // that is still being read.
    const QList<RecordMap> documents =
        db.rows(QStringLiteral("SELECT id, employeeId FROM documents ORDER BY id LIMIT ?"),
                {count(kDocuments)});
    for (const RecordMap& row : documents) {
        const QVariant person = row.value(QStringLiteral("employeeId"));
        // Each worker has a folder named after the employee id, and unassigned documents share one
        // folder.
        const QString folder = person.isNull() ? QStringLiteral("isimsiz")
                                               : QStringLiteral("kisi_") + person.toString();
        const qint64 id = row.value(QStringLiteral("id")).toLongLong();
        // Named by row id, which is unique, so documents of one person do not overwrite each
        // other. Sizes run from 2,048 to 12,287 bytes.
        const QString stored =
            writer.write(folder, QStringLiteral("belge_%1.pdf").arg(id),
                         documentBytes(dice, 2048 + qsizetype(dice.below(10 * 1024))));
        db.execute(QStringLiteral("UPDATE documents SET filePath = ? WHERE id = ?"), {stored, id});
    }
    for (int id = 1; id <= count(2225); ++id) {
        db.execute(
            QStringLiteral("UPDATE cash_entries SET photoPath = ? WHERE id = ?"),
            {photo(QStringLiteral("receipts"), QStringLiteral("fis_"), ".jpg", 10240, 61440), id});
    }
    for (int i = 0; i < count(918); ++i) {
        // Values in a braced list are evaluated from left to right, so the photo is written first
        // and `stamp` is already the time of that photo. Swapping the two columns would store the
        // time of the previous one.
        db.execute(QStringLiteral("INSERT INTO receipts (bookId, photoPath, capturedAt) "
                                  "VALUES (?, ?, ?)"),
                   {1 + i % kCashBooks,
                    photo(QStringLiteral("receipts"), QStringLiteral("fis_"), ".jpg", 10240, 61440),
                    stamp});
    }
    const int signatures = count(889);
    // The number of requests with photos, at two photos each: 692 / 2 gives 346.
    const int photographed = count(692) / 2;
    for (int i = 0; i < signatures; ++i) {
        QStringList photos;
        // The first `photographed` requests get two photos; for the rest the loop does not run and
        // the list stays empty.
        for (int n = 0; i < photographed && n < 2; ++n) {
            photos.append(photo(QStringLiteral("servis_photos"), QStringLiteral("servis_"), ".jpg",
                                10240, 61440));
        }
        const QString signature =
            photo(QStringLiteral("servis_imzalar"), QStringLiteral("imza_"), ".png", 3072, 6144);
        // Photo paths are joined by line breaks into one column. The signature is the last photo
        // written, so the times stored here are its stamp. Customers are taken in turn, starting
        // again after the last person.
        db.execute(QStringLiteral("INSERT INTO servis_talepleri (customerId, sikayet, photos, "
                                  "imzaPath, imzaTs, olusturmaTs, createdAt) "
                                  "VALUES (?, 'Arıza', ?, ?, ?, ?, ?)"),
                   {kWorkers + 1 + i % (kPersons - kWorkers), photos.join(QLatin1Char('\n')),
                    signature, stamp, stamp, stamp});
    }
    // Each report takes two photos, so half as many reports as photos are added.
    for (int i = 0; i < count(2000) / 2; ++i) {
        const QStringList photos = {
            photo(QStringLiteral("site_photos"), QStringLiteral("santiye_"), ".jpg", 10240, 61440),
            photo(QStringLiteral("site_photos"), QStringLiteral("santiye_"), ".jpg", 10240, 61440)};
        db.execute(QStringLiteral("INSERT INTO site_reports (siteName, date, photos, createdAt, "
                                  "projectId) VALUES (?, ?, ?, ?, ?)"),
                   {QStringLiteral("Şantiye %1").arg(1 + i % kProjects), stamp,
                    photos.join(QLatin1Char('\n')), stamp, 1 + i % kProjects});
    }
    // Takes the persons with the lowest ids, who are the workers first.
    for (int id = 1; id <= count(500); ++id) {
        db.execute(
            QStringLiteral("UPDATE employees SET photoPath = ? WHERE id = ?"),
            {photo(QStringLiteral("person_photos"), QStringLiteral("kisi_"), ".jpg", 10240, 40960),
             id});
    }
    // The paths are committed after the files have been written, so a committed path has its file.
    transaction.commit();
    return files;
}

// Returns the account with this name and creates it on the first call, so repeated calls do not
// add a second one. It works on the database the helper has open at that moment.
AppUser BigFirm::ownerAccount(const QString& name)
{
    ActivityQueries& accounts = DatabaseHelper::instance().activity();
    // An existing account is returned as it was found, without a look at its role.
    if (std::optional<AppUser> owner = accounts.findUserByUsername(name)) {
        return *owner;
    }
    return accounts.insertUser(AppUser(name, AppUser::hashPinSecure(name, QStringLiteral("1234")),
                                       QStringLiteral("patron")));
}

void BigFirm::trackEveryExpiringType()
{
    // Static because the category store is given a bare pointer and goes on using it after this
    // function has returned.
    static MemoryPreferenceStore preferences;
    // Set before the categories are read, so both the reading and the changes below use the store
    // in memory and not the one set before.
    CategoryStore::setStore(&preferences);
    for (DocCategory category : CategoryStore::categories()) {
        // Categories without a validity have nothing that could expire, and tracked ones need no
        // change, so a second call writes nothing more.
        if (category.validityMonths && !category.tracked) {
            // The loop variable is a copy, so the change takes effect through addOrUpdate() and
            // not through this assignment alone.
            category.tracked = true;
            CategoryStore::addOrUpdate(category);
        }
    }
}
