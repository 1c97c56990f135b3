# Parts of the application library that the program loads only after its first frame: the
# code that needs the large document, archive, chart, network and barcode libraries, whose
# loading would otherwise delay the window. Each part is a library of its own in data/parts/;
# the application library calls into it only through plain function calls, which are bound
# when first made, so it loads without its parts. The tests link these files with the rest
# of their layer. Files are named from app/.
set(ORVANTA_PARTS pdf zip charts net codes)
set(ORVANTA_PART_pdf_FILES
    engine/pdf/pdf_document.cpp
    engine/pdf/qpdf_pages.cpp
    services/pdf_service.cpp
    services/pdf_tools.cpp
    services/stamp_service.cpp)
set(ORVANTA_PART_pdf_LIBS PkgConfig::QPDF Qt6::Gui)
set(ORVANTA_PART_zip_FILES
    services/backup_archive_writer.cpp
    services/export_service.cpp
    services/office_protection.cpp
    services/restore/backup_restorer.cpp
    services/xlsx_reader.cpp)
set(ORVANTA_PART_zip_LIBS libzip::zip Qt6::Gui)
set(ORVANTA_PART_charts_FILES
    screens/cash/trend_chart.cpp
    screens/documents/stats_bar_chart.cpp
    screens/nakit/crisis_chart.cpp
    widgets/bare_chart.cpp)
set(ORVANTA_PART_charts_LIBS Qt6::Charts Qt6::Widgets)
# The built-in server, the client's HTTP calls, mail sending and reading, and the update check. Their
# QObject classes are compiled by moc apart from their layer's other classes.
set(ORVANTA_PART_net_FILES
    data/remote_http.cpp
    server/http_connection.cpp
    server/http_listener.cpp
    server/orvo_server.cpp
    services/email_mime_parser.cpp
    services/imap_client.cpp
    services/local_addresses.cpp
    services/smtp_client.cpp
    services/update_checker_service.cpp)
set(ORVANTA_PART_net_LIBS
    Qt6::Network QCoro6::Network QCoro6::Core Qt6::Concurrent PkgConfig::GMIME)
# Code 128 barcodes and QR codes.
set(ORVANTA_PART_codes_FILES
    services/code128.cpp
    widgets/qr_code_view.cpp)
set(ORVANTA_PART_codes_LIBS zint::zint PkgConfig::QRENCODE Qt6::Widgets)
