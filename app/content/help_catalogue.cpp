/*
 * Supplies the text of the built-in help, which is compiled in rather than read from a file or the
 * database. The list is written out once in build() and kept by topics(), and HelpSearchService
 * reads it from there for both of its jobs, matching a question and grouping under headings.
 * Neither job has a list of its own, so an entry added here turns up in the search and under its
 * heading with no further registration. Nothing here depends on the current user, and the list
 * stays the same for the whole run.
 */
#include "content/help_catalogue.h"

namespace {

// Writes the entries as positional aggregates, so a value lands in a HelpTopic field by its place
// alone: id, category, title, keywords, steps, route, spotlightKey, spotlightMessage. Six of these
// are QString and two are QStringList, and the compiler accepts a swap between fields of one type;
// keywords and steps exchanged would compile and put the steps into the search. A field added in
// the middle of the struct shifts the values after it. Long texts are split into adjacent literals
// that the compiler joins without a separator, so a piece has to carry its own space where a word
// ends.
QList<HelpTopic> build()
{
    // The last three values come in three shapes. Nine entries give a route, a control and a
    // bubble text; puantaj-gun-isaretle and guncelleme-kontrol give only a route, with {} leaving
    // the other two empty; pin-unuttum, which is about the lock screen, gives none. The route
    // follows the place where the work is done and not the category: the Cari topic leads to
    // kisiler, since its steps open the account as a person. Four topics share the route ayarlar,
    // and three of them differ in spotlightKey. Routes and keys are plain strings, so the compiler
    // does not notice a screen or control renamed elsewhere.
    return {
        {QStringLiteral("yeni-cari-ekle"),
         QStringLiteral("Cari"),
         QStringLiteral("Yeni cari (müşteri/tedarikçi) nasıl eklenir?"),
         {QStringLiteral("musteri ekle"), QStringLiteral("tedarikci ekle"),
          QStringLiteral("yeni hesap"), QStringLiteral("cari ac")},
         {QStringLiteral("Cari hesap önce bir kişi olarak açılır: Cari ekranında değil, "
                         "\"Kişiler\" ekranında."),
          QStringLiteral("Sağ alttaki \"Kişi Ekle\" düğmesine dokunun."),
          QStringLiteral("Rol olarak \"Müşteri\" ya da \"Tedarikçi\" seçin."),
          QStringLiteral("\"Ad / Firma adı\" alanını doldurup \"Kaydet\"e basın."),
          QStringLiteral("Kişi bundan sonra Cari ekranında bir hesap olarak görünür.")},
         QStringLiteral("kisiler"),
         QStringLiteral("kisiler-add-fab"),
         QStringLiteral("Buradan yeni bir kişi ekleyip rolünü Müşteri/Tedarikçi seçerek cari "
                        "hesap açabilirsiniz.")},
        {QStringLiteral("yeni-malzeme-ekle"),
         QStringLiteral("Stok"),
         QStringLiteral("Yeni malzeme nasıl eklenir?"),
         {QStringLiteral("stok ekle"), QStringLiteral("malzeme kaydet"),
          QStringLiteral("urun ekle")},
         {QStringLiteral("\"Stok ve Malzeme\" ekranına gidin."),
          QStringLiteral("\"Malzeme Ekle\" düğmesine dokunun."),
          QStringLiteral("Adı girin (zorunlu); isterseniz birim, kritik seviye ve not da "
                         "ekleyin."),
          QStringLiteral("\"Kaydet\"e basın."),
          QStringLiteral("Malzemeyi açıp miktarları \"Giriş\" (yeşil) ya da \"Çıkış\" "
                         "(turuncu) ile kaydedin.")},
         QStringLiteral("stok"),
         QStringLiteral("stok-add-fab"),
         QStringLiteral("\"Malzeme Ekle\" ile yeni bir stok kalemi oluşturabilirsiniz.")},
        {QStringLiteral("yeni-teklif-olustur"),
         QStringLiteral("Teklif"),
         QStringLiteral("Yeni teklif nasıl oluşturulur?"),
         {QStringLiteral("fiyat teklifi"), QStringLiteral("teklif hazirla"),
          QStringLiteral("teklif ver")},
         {QStringLiteral("Teklifler ekranına gidin."),
          QStringLiteral("\"Teklif Ekle\" düğmesine dokunun."),
          QStringLiteral("Müşteriyi seçin, tutarı girin ve \"Kaydet\"e basın."),
          QStringLiteral("Kalem (açıklama, miktar, birim fiyat) girmek için teklifi ilk "
                         "kayıttan sonra yeniden açıp \"Kalemler\" satırına dokunun; bu satır "
                         "yalnızca ilk kayıttan sonra görünür."),
          QStringLiteral("Kalem girildiğinde toplam hesaplanır ve elle değiştirilemez.")},
         QStringLiteral("teklif"),
         QStringLiteral("teklif-add-fab"),
         QStringLiteral("\"Teklif Ekle\" ile yeni bir fiyat teklifi oluşturabilirsiniz.")},
        {QStringLiteral("kasa-gelir-gider-gir"),
         QStringLiteral("Kasa"),
         QStringLiteral("Kasaya gelir/gider nasıl girilir?"),
         {QStringLiteral("tahsilat"), QStringLiteral("odeme gir"), QStringLiteral("gelir ekle"),
          QStringLiteral("gider ekle"), QStringLiteral("masraf")},
         {QStringLiteral("Önce bir kasa ya da hesap bulunmalı; yoksa \"Kasa ve Banka\" "
                         "ekranında \"Yeni Kasa/Hesap\" ile bir kasa ya da banka hesabı "
                         "oluşturun."),
          QStringLiteral("Kasayı ya da hesabı açın."),
          QStringLiteral("Üstteki \"Gelir Ekle\" ya da \"Gider Ekle\" düğmesine dokunun."),
          QStringLiteral("Tutarı ve açıklamayı girin; isterseniz bir kişi (cari) ya da proje "
                         "bağlayın ve fiş fotoğrafı ekleyin."),
          QStringLiteral("\"Kaydet\"e basın.")},
         QStringLiteral("kasa"),
         QStringLiteral("kasa-add-fab"),
         QStringLiteral("Önce bir kasa/hesap oluşturun, ardından içine girip Gelir/Gider Ekle "
                        "butonlarını kullanın.")},
        {QStringLiteral("puantaj-gun-isaretle"),
         QStringLiteral("Puantaj"),
         QStringLiteral("Puantajda gün nasıl işaretlenir?"),
         {QStringLiteral("mesai"), QStringLiteral("devam"), QStringLiteral("gelmedi"),
          QStringLiteral("izin isaretle"), QStringLiteral("yoklama")},
         {QStringLiteral("Puantaj ekranında bir çalışanı açın."),
          QStringLiteral("Bir güne tek dokunuş onu \"tam gün geldi\" olarak işaretler."),
          QStringLiteral("Uzun basış ayrıntılı seçenekleri açar: yarım gün, rapor, izin, "
                         "mesai."),
          QStringLiteral("Üstteki \"Çoklu seç\" simgesiyle birkaç günü seçip hepsine tek "
                         "seferde aynı durumu verebilirsiniz.")},
         QStringLiteral("puantaj"),
         {},
         {}},
        {QStringLiteral("ajanda-nedir"),
         QStringLiteral("Ajanda"),
         QStringLiteral("Ajanda ekranı ne işe yarar?"),
         {QStringLiteral("gorev"), QStringLiteral("hatirlatma"), QStringLiteral("vade takvimi"),
          QStringLiteral("yapilacaklar")},
         {QStringLiteral("Ajanda, elle eklenen görevleri ve belgelerin son geçerlilik "
                         "tarihlerini tek bir listede birleştirir."),
          QStringLiteral("Liste gecikenler, bugün, yarın, bu hafta ve sonrası olarak "
                         "gruplanır."),
          QStringLiteral("Sağ alttaki \"Görev Ekle\" ile yeni bir görev eklersiniz."),
          QStringLiteral("Son geçerlilik hatırlatmaları yalnızca bilgi içindir: dokununca belge "
                         "açılır, burada silinemez ve düzenlenemez; belgeler Belgeler "
                         "ekranında düzenlenir.")},
         QStringLiteral("ajanda"),
         QStringLiteral("ajanda-add-fab"),
         QStringLiteral("\"Görev Ekle\" ile yeni bir hatırlatma/görev oluşturabilirsiniz.")},
        {QStringLiteral("yapiskan-not-ekle"),
         QStringLiteral("Yapışkan Notlar"),
         QStringLiteral("Yapışkan not nasıl eklenir?"),
         {QStringLiteral("sticky note"), QStringLiteral("hatirlatma notu"),
          QStringLiteral("post-it"), QStringLiteral("notlarim")},
         {QStringLiteral("\"Bugün (Genel Bakış)\" ekranına gidin."),
          QStringLiteral("Üstteki \"Not Ekle\" simgesine dokunun."),
          QStringLiteral("Metni yazın; isterseniz bir renk seçin."),
          QStringLiteral("Hatırlatma için hem tarih hem saat gerekir; yalnızca biri yetmez."),
          QStringLiteral("\"Kaydet\"e basın; not bundan sonra her ekranda sağ altta görünür.")},
         QStringLiteral("bugun"),
         QStringLiteral("dashboard-note-add"),
         QStringLiteral("\"Not Ekle\" simgesine dokunup yeni bir yapışkan not "
                        "oluşturabilirsiniz.")},
        {QStringLiteral("yedekleme-hedef-ekle"),
         QStringLiteral("Yedekleme"),
         QStringLiteral("Yedekleme hedefi nasıl eklenir?"),
         {QStringLiteral("backup"), QStringLiteral("onedrive"), QStringLiteral("harici disk"),
          QStringLiteral("bulut"), QStringLiteral("kopya")},
         {QStringLiteral("Ayarlar ekranına gidin."),
          QStringLiteral("\"Yedekleme Konumları\" satırına dokunun (yalnızca masaüstü "
                         "sistemlerde görünür)."),
          QStringLiteral("\"Klasör Ekle\" ile bir OneDrive, harici disk ya da ağ klasörü "
                         "ekleyin."),
          QStringLiteral("Eşitlenen bir OneDrive klasörü varsa \"OneDrive bulundu\" kartı onu "
                         "tek dokunuşla eklemeyi önerir."),
          QStringLiteral("Her otomatik yedek, son 4 kopyasını eklenen her konuma kopyalar.")},
         QStringLiteral("ayarlar"),
         QStringLiteral("settings-backup-destinations-row"),
         QStringLiteral("Bu satıra dokunup \"Klasör Ekle\" ile yeni bir yedekleme konumu "
                        "ekleyebilirsiniz.")},
        {QStringLiteral("pin-kilidi-kur"),
         QStringLiteral("Güvenlik"),
         QStringLiteral("Uygulamaya PIN kilidi nasıl kurulur?"),
         {QStringLiteral("sifre"), QStringLiteral("parola"), QStringLiteral("kilit"),
          QStringLiteral("guvenlik"), QStringLiteral("lock")},
         {QStringLiteral("Ayarlar ekranına gidin."),
          QStringLiteral("\"Uygulama kilidi (PIN)\" anahtarını açın."),
          QStringLiteral("4 haneli bir PIN belirleyin ve yeniden girerek doğrulayın."),
          QStringLiteral("Kurtarma kodunu bir yere yazın: yalnızca bir kez gösterilir ve PIN "
                         "unutulduğunda tek giriş yoludur.")},
         QStringLiteral("ayarlar"),
         QStringLiteral("settings-pin-switch"),
         QStringLiteral("Bu anahtarı açarak PIN kilidini kurabilirsiniz.")},
        {QStringLiteral("pin-unuttum"),
         QStringLiteral("Güvenlik"),
         QStringLiteral("PIN'imi unuttum, ne yapmalıyım?"),
         {QStringLiteral("sifre unuttum"), QStringLiteral("kilit acilmiyor"), QStringLiteral("kod"),
          QStringLiteral("kurtarma")},
         {QStringLiteral("Kilit ekranında \"PIN'i unuttum\"a dokunun."),
          QStringLiteral("PIN ilk kurulduğunda gösterilen kurtarma kodunu girin."),
          QStringLiteral("Yeni bir PIN belirleyin."),
          QStringLiteral("Kurtarma kodu olmadan PIN ile girmenin başka yolu yoktur; kodu "
                         "güvenli bir yerde saklayın.")},
         {},
         {},
         {}},
        {QStringLiteral("guncelleme-kontrol"),
         QStringLiteral("Güncelleme"),
         QStringLiteral("Program güncel mi nasıl anlarım?"),
         {QStringLiteral("versiyon"), QStringLiteral("surum"), QStringLiteral("yenile"),
          QStringLiteral("update")},
         {QStringLiteral("Ayarlar ekranına gidin."),
          QStringLiteral("\"Güncellemeleri Kontrol Et\"e dokunun."),
          QStringLiteral("Yeni bir sürüm varsa bir bildirim kartı görünür; oradan "
                         "indirebilirsiniz.")},
         QStringLiteral("ayarlar"),
         {},
         {}},
        {QStringLiteral("ofis-disindan-erisim"),
         QStringLiteral("Ağ / Uzaktan Erişim"),
         QStringLiteral("Ofis dışından (evden, sahadan) nasıl bağlanırım?"),
         {QStringLiteral("uzaktan baglan"), QStringLiteral("internet"),
          QStringLiteral("disaridan eris"), QStringLiteral("cloudflare"), QStringLiteral("tunel"),
          QStringLiteral("bulut sunucu"), QStringLiteral("vps")},
         {QStringLiteral("Uzaktan erişim ücretsizdir: sunucu bilgisayarda (diğerlerinin "
                         "bağlandığı bilgisayar) Ayarlar, \"Ağ / Sunucu Ayarları\"na gidin."),
          QStringLiteral("\"İnternet üzerinden uzaktan erişime izin ver\" anahtarını açın; "
                         "program, Cloudflare'ın resmî aracıyla ve hesap gerektirmeden "
                         "bilgisayarı gerçek, şifreli bir internet adresine bağlar."),
          QStringLiteral("Verilen adresi telefondaki ya da evdeki bilgisayardaki programa bir "
                         "kez girerek ofis verilerine ulaşın."),
          QStringLiteral("Adres öntanımlı olarak sunucunun her açılışında yenilenir; kalıcı bir "
                         "adres için destek ekibimizin bir kez verdiği bağlantı kodu gerekir."),
          QStringLiteral("Ofis bilgisayarından bağımsız olmak için sunucu rolünü kiralık bir "
                         "bulut sunucuya taşıyabilirsiniz; ayrıntılar için "
                         "orvanta.com.tr/yardim sayfasına bakın.")},
         QStringLiteral("ayarlar"),
         QStringLiteral("settings-network-row"),
         QStringLiteral("Bu satıra dokunup \"İnternet üzerinden uzaktan erişime izin ver\" "
                        "anahtarını açabilirsiniz.")},
    };
}

}  // namespace

// Gives both readers the same list, in the order written in build(). Of an entry's texts only
// title, category and keywords can be found by a search, so a word that users are likely to type
// has to be in one of them: kurtarma finds pin-unuttum by its keyword but not pin-kilidi-kur,
// where the word stands only in the steps. The category is compared letter by letter when headings
// are formed. The twelve topics therefore give eleven headings, because the two Güvenlik entries
// share one; a different spelling in one of them would make it twelve.
const QList<HelpTopic>& HelpCatalogue::topics()
{
    // Built on the first call and not at program start, so it does not depend on the order in
    // which other static objects are initialised, and a run that never asks for help does not pay
    // for it. The language guarantees that the initialisation runs once even when two threads
    // arrive together; the second waits until build() has returned. The const keeps callers from
    // sorting or changing the shared list, whose order carries meaning, and it lets a loop run
    // over the list without detaching it, that is, without Qt copying shared elements.
    static const QList<HelpTopic> list = build();
    // The reference stays valid until static objects are destroyed at exit, so destructors that
    // run later must not use it. Callers that keep topics beyond a loop take copies, as search()
    // and byCategory() do; these are cheap, because QString and QStringList share their data until
    // one side is changed. The texts come from QStringLiteral and live in the constant data of the
    // binary, so copying a topic allocates nothing for them.
    return list;
}
