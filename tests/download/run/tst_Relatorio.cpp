// The run's report: the numbering of a step's notes per series and its gaps, the CSV rows, and the file
// written beside the archives.

#include "download/run/Lacunas.h"
#include "download/run/RelatorioDownload.h"
#include "util/Exception.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using TNotasTeste = QList<QPair<QString, QString>>; // series, number
// Registering the list type lets QTest::addColumn<TNotasTeste> and QFETCH carry it through
// QVariant.
Q_DECLARE_METATYPE(TNotasTeste)

namespace {

// "1:15 1:18 2:0101" -> series 1 number 15, ...; "_" stands for an empty text.
TNotasTeste Notas(const QString& pTexto)
{
    // SkipEmptyParts makes an empty or all-blank text give an empty list, as the "nothing" row
    // needs.
    TNotasTeste xNotas;
    for (const QString& xPar : pTexto.split(u' ', Qt::SkipEmptyParts)) {
        // The series is the text before the first ':' and the number everything after it, so "_:3"
        // gives series "_" and number "3" before the underscores turn into blanks.
        QString xSerie = xPar.section(u':', 0, 0), xNumero = xPar.section(u':', 1);
        xSerie.replace(u'_', u' ');
        xNumero.replace(u'_', u' ');
        xNotas.append({xSerie, xNumero});
    }
    return xNotas;
}

// Any negative value means no bound, so -1 in the rows reads as "not typed"; 0 and above become a
// bound.
std::optional<qint64> Limite(int pValor)
{
    return pValor < 0 ? std::nullopt : std::optional<qint64>(pValor);
}

} // namespace

class TestRelatorio : public QObject
{
    Q_OBJECT

private slots:
    // Steps as numbers and series in, gaps and counts out.
    void Lacunas_data()
    {
        QTest::addColumn<TNotasTeste>("notas");
        QTest::addColumn<int>("inicial"); // typed bounds; -1: none
        QTest::addColumn<int>("final");
        QTest::addColumn<QString>("lacunas");
        QTest::addColumn<qint64>("faltantes");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("primeiroUltimo");
        QTest::addColumn<qint64>("naoNumeradas");
        QTest::addColumn<qint64>("repetidas");

        // No bounds here, so gaps are looked for only between a series' own lowest and highest
        // numbers.
        QTest::newRow("no gap") << Notas("1:1 1:2 1:3") << -1 << -1 << "" << 0ll << "1" << "1-3" << 0ll << 0ll;
        // Series 1 spans 14 to 21 and lacks 15, 16, 17 and 20 (4); series 2 lacks 101 (1): 5 in
        // all. First and last are taken across all series: 14 and 102.
        QTest::newRow("two series")
            << Notas("1:14 1:18 1:19 1:21 2:100 2:102") << -1 << -1 << "1: 15-17, 20; 2: 101" << 5ll << "1, 2"
            << "14-102" << 0ll << 0ll;
        QTest::newRow("pages out of order")
            << Notas("1:21 1:19 1:14 1:18 2:102 2:100") << -1 << -1 << "1: 15-17, 20; 2: 101" << 5ll << "1, 2"
            << "14-102" << 0ll << 0ll;
        // Series 1 holds 1, 3, 2 and has no gap; series 2 holds 1 and 3 and lacks 2.
        QTest::newRow("series interleaved") << Notas("1:1 2:1 1:3 2:3 1:2") << -1 << -1 << "2: 2" << 1ll << "1, 2"
                                            << "1-3" << 0ll << 0ll;
        // 5 appears three times and 7 twice, so the repeats are the extra copies: 2 + 1 = 3.
        QTest::newRow("duplicates") << Notas("1:5 1:5 1:7 1:5 1:7") << -1 << -1 << "1: 6" << 1ll << "1" << "5-7"
                                    << 0ll << 3ll;
        QTest::newRow("same number, other series") << Notas("1:5 2:5") << -1 << -1 << "" << 0ll << "1, 2"
                                                   << "5-5" << 0ll << 0ll;
        // Padding and blanks in both series and number are ignored, so "01" and "001" join series
        // 1 and the numbers are 15, 16, 17, 19, leaving 18.
        QTest::newRow("leading zeros and blanks")
            << Notas("1:00000015 1:_17_ 01:16 001:0019") << -1 << -1 << "1: 18" << 1ll << "1" << "15-19" << 0ll
            << 0ll;
        QTest::newRow("zero-padded is the same number")
            << Notas("1:15 1:015 1:_15") << -1 << -1 << "" << 0ll << "1" << "15-15" << 0ll << 2ll;
        // "12A", "-3", "1.5", a blank and "1e3" are not whole (5); only 10 and 13 count, leaving
        // 11-12.
        QTest::newRow("not whole numbers") << Notas("1:10 1:12A 1:-3 1:1.5 1:_ 1:1e3 1:13")
                                           << -1 << -1 << "1: 11-12" << 2ll << "1" << "10-13" << 5ll << 0ll;
        // A blank series is shown as "sem série" and listed after the numbered one.
        QTest::newRow("empty series") << Notas("_:1 _:3 1:7") << -1 << -1 << "sem série: 2" << 1ll
                                      << "1, sem série" << "1-7" << 0ll << 0ll;
        // Numeric series come before text series, and text series go in alphabetical order.
        QTest::newRow("text series") << Notas("B:2 A:4 A:2 2:9") << -1 << -1 << "A: 3" << 1ll << "2, A, B"
                                     << "2-9" << 0ll << 0ll;
        // The initial bound 10 opens series 1 at 10: 10-14 (5) plus 16 (1) = 6. Series 2's lone 3,
        // below the bound, adds nothing.
        QTest::newRow("typed initial bound") << Notas("1:15 1:17 2:3") << 10 << -1 << "1: 10-14, 16" << 6ll
                                             << "1, 2" << "3-17" << 0ll << 0ll;
        // The final bound 20 extends series 1 past 17: 16 plus 18-20 gives 4.
        QTest::newRow("typed final bound") << Notas("1:15 1:17") << -1 << 20 << "1: 16, 18-20" << 4ll << "1"
                                           << "15-17" << 0ll << 0ll;
        // Bounds that fall inside a series' own span add nothing before 15 or after 17.
        QTest::newRow("bounds inside the numbers") << Notas("1:15 1:17") << 16 << 16 << "1: 16" << 1ll << "1"
                                                   << "15-17" << 0ll << 0ll;
        // With no whole number there is nothing to bound, so even typed bounds give no gap and no
        // first or last.
        QTest::newRow("only numbers that are not whole")
            << Notas("1:x 1:y") << 1 << 100 << "" << 0ll << "1" << "-" << 2ll << 0ll;
        QTest::newRow("nothing") << Notas("") << -1 << -1 << "" << 0ll << "" << "-" << 0ll << 0ll;
        // A 19-digit number counts as not numbered; "0001" is 1.
        QTest::newRow("past 18 digits") << Notas("1:1234567890123456789 1:0001") << -1 << -1 << "" << 0ll << "1"
                                        << "1-1" << 1ll << 0ll;
    }
    void Lacunas()
    {
        QFETCH(TNotasTeste, notas);
        QFETCH(int, inicial);
        QFETCH(int, final);
        QFETCH(QString, lacunas);
        QFETCH(qint64, faltantes);
        QFETCH(QString, series);
        QFETCH(QString, primeiroUltimo);
        QFETCH(qint64, naoNumeradas);
        QFETCH(qint64, repetidas);

        TLacunas xLacunas;
        for (const auto& [xSerie, xNumero] : notas)
            xLacunas.Acrescenta(xSerie, xNumero);
        // Calcula takes the pair of optional bounds, initial then final.
        const TLacunas::TResumoLacunas xResumo = xLacunas.Calcula({Limite(inicial), Limite(final)});
        QCOMPARE(xResumo.Texto, lacunas);
        QCOMPARE(xResumo.Faltantes, faltantes);
        QCOMPARE(xLacunas.Series(), series);
        const std::optional<qint64> xPrimeiro = xLacunas.Primeiro(), xUltimo = xLacunas.Ultimo();
        // The check reads Ultimo whenever Primeiro is set.
        QCOMPARE(xPrimeiro ? QString::number(*xPrimeiro) + u'-' + QString::number(*xUltimo) : QStringLiteral("-"),
                 primeiroUltimo);
        // Every added note counts, repeats and non-whole numbers included.
        QCOMPARE(xLacunas.Notas(), qint64(notas.size()));
        QCOMPARE(xLacunas.NaoNumeradas(), naoNumeradas);
        QCOMPARE(xLacunas.Repetidas(), repetidas);
    }

    // Many numbers in a shuffled order, some twice, some missing: the runs merged from the buffer give
    // exactly the missing ones.
    void Embaralhados()
    {
        std::vector<qint64> xNumeros;
        QSet<qint64> xFaltando{1001, 1002, 50000, 77777, 99999};
        for (qint64 n = 1000; n <= 100000; ++n)
            if (!xFaltando.contains(n))
                xNumeros.push_back(n);
        // 2000-2099 appear twice, giving 100 repeats.
        for (qint64 n = 2000; n < 2100; ++n)
            xNumeros.push_back(n); // repeated
        // A fixed seed makes the shuffle the same on every run; QRandomGenerator serves as the
        // standard bit generator std::shuffle needs.
        QRandomGenerator xSorteio(26);
        std::shuffle(xNumeros.begin(), xNumeros.end(), xSorteio);
        TLacunas xLacunas;
        for (qint64 n : xNumeros)
            xLacunas.Acrescenta(QStringLiteral("1"), QString::number(n));
        // With no bounds the span runs from 1000 to 100000, so nothing below 1000 is missing.
        const TLacunas::TResumoLacunas xResumo = xLacunas.Calcula({});
        QCOMPARE(xResumo.Texto, QStringLiteral("1: 1001-1002, 50000, 77777, 99999"));
        QCOMPARE(xResumo.Faltantes, 5ll);
        QCOMPARE(xLacunas.Repetidas(), 100ll);
        QCOMPARE(*xLacunas.Ultimo(), 100000ll);
    }

    // Every other number missing: the text stops before the cell's limit and says how many it left out;
    // the count is whole.
    void TextoLongo()
    {
        TLacunas xLacunas;
        // The odd numbers 1 to 40001 are 20001 notes; each even number 2 to 40000 is a one-number
        // gap: 20000 gaps, 20000 missing.
        for (qint64 n = 1; n <= 40001; n += 2)
            xLacunas.Acrescenta(QStringLiteral("1"), QString::number(n));
        // The second argument is the cell's limit on the text's length.
        const TLacunas::TResumoLacunas xResumo = xLacunas.Calcula({}, 1000);
        QCOMPARE(xResumo.Faltantes, 20000ll);
        QCOMPARE(xResumo.Lacunas, 20000ll);
        QVERIFY(xResumo.Texto.startsWith(QStringLiteral("1: 2, 4, 6, ")));
        // The limit is 1000; the extra 100 leaves room for the closing count.
        QVERIFY2(xResumo.Texto.size() < 1100, qPrintable(QString::number(xResumo.Texto.size())));
        // Items are separated by ", " and the closing count has no comma, so commas plus one is
        // the number written: "1: 2, 4, 6" has 2 commas and 3 items.
        const qint64 xEscritas = xResumo.Texto.count(u',') + 1;
        QVERIFY(xResumo.Texto.endsWith(QStringLiteral(" ... e mais %1 lacuna(s)").arg(20000 - xEscritas)));
    }

    // Only a number the user typed bounds the gaps: not an empty field, nor the value the checks fill in.
    void LimitesDigitados_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<int>("limiteInicial");
        QTest::addColumn<int>("limiteFinal");
        // A field of blanks counts as empty.
        QTest::newRow("empty") << "" << "   " << -1 << -1;
        // These padded values are the ones the checks fill in, so they bound nothing.
        QTest::newRow("filled by the checks") << "00000001" << "99999999" << -1 << -1;
        QTest::newRow("typed") << "150" << "00000300" << 150 << 300;
        // The blank before 1 is ignored, and "999" is not a filled-in value, so both bound.
        QTest::newRow("typed 1 without zeros") << " 1" << "999" << 1 << 999;
    }
    void LimitesDigitados()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(int, limiteInicial);
        QFETCH(int, limiteFinal);
        // The global qualifier reaches the free function and not this slot of the same name.
        const TLimitesNumero xLimites = ::LimitesDigitados(inicial, final);
        QCOMPARE(xLimites.Inicial, Limite(limiteInicial));
        QCOMPARE(xLimites.Final, Limite(limiteFinal));
    }

    // A service note whose number is only in numeroNFSe is numbered by it.
    void NumeroDaNFSe()
    {
        // Starting at true shows each call sets the flag, not just the call that picks numeroNFSe.
        bool xDoNFSe = true;
        QCOMPARE(NumeroParaRelatorio("12", "900", &xDoNFSe), QStringLiteral("12"));
        QVERIFY(!xDoNFSe);
        // A blank first number falls back to the second and raises the flag.
        QCOMPARE(NumeroParaRelatorio(" ", "900", &xDoNFSe), QStringLiteral("900"));
        QVERIFY(xDoNFSe);
        // With both empty the result is a null string and the flag is false.
        QCOMPARE(NumeroParaRelatorio("", "", &xDoNFSe), QString());
        QVERIFY(!xDoNFSe);
    }

    // The file: byte-order mark, header, ";" between fields, CR LF, quoting where a field needs it.
    void Csv()
    {
        TRelatorioDownload xRelatorio;
        TLinhaRelatorio xLinha;
        xLinha.Cnpj = "01234567000195";
        // The ';' and the quotes force quoting, with inner quotes doubled.
        xLinha.Filial = "Matriz; \"Centro\"";
        xLinha.TipoNFe = "NFS_E";
        xLinha.Ambiente = "HOMOLOGACAO";
        xLinha.EmissaoInicial = "01/03/2024";
        xLinha.EmissaoFinal = "31/03/2024";
        xLinha.Arquivo = "download_xmls_01234567000195_NFS_E_HOMOLOGACAO.zip";
        TLacunas xLacunas;
        for (const char* n : {"14", "18", "x"})
            xLacunas.Acrescenta("1", n);
        xLacunas.Acrescenta("2", "100");
        xLacunas.Acrescenta("2", "102");
        // No bounds: 5 notes, first 14, last 102, gaps "1: 15-17; 2: 101" (4 missing, quoted for
        // its ';'), and a note about the one non-whole number.
        xLinha.Preenche(xLacunas, {});
        // Set after Preenche, and kept in the row.
        xLinha.Cancelamentos = 1;
        xRelatorio.Acrescenta(xLinha);
        TLinhaRelatorio xFalha;
        // A CNPJ already punctuated goes out as it is; the bare digits above are punctuated.
        xFalha.Cnpj = "11.111.111/0001-11";
        // A field starting with '=' is written with a leading apostrophe, so a spreadsheet keeps
        // it as text.
        xFalha.Filial = "=SOMA(A1)";
        xFalha.TipoNFe = "NF_E";
        xFalha.Ambiente = "PRODUCAO";
        xFalha.Situacao = TSituacaoPasso::Falhou;
        // A failed step leaves dates, archive and numbers empty or zero; the reason gets the
        // "falhou: " prefix and is quoted for its CR LF.
        xFalha.Motivo = "linha 1\r\nlinha 2";
        xRelatorio.Acrescenta(xFalha);
        QCOMPARE(xRelatorio.Csv(),
                 QByteArray("\xEF\xBB\xBF"
                            "CNPJ;Filial;Tipo;Ambiente;Emiss\xC3\xA3o inicial;Emiss\xC3\xA3o final;Arquivo;Notas "
                            "gravadas;Cancelamentos gravados;Primeiro n\xC3\xBAmero;\xC3\x9Altimo "
                            "n\xC3\xBAmero;S\xC3\xA9ries;Lacunas;N\xC3\xBAmeros faltantes;Situa\xC3\xA7\xC3\xA3o;"
                            "Observa\xC3\xA7\xC3\xB5" "es\r\n"
                            "01.234.567/0001-95;\"Matriz; \"\"Centro\"\"\";NFS_E;HOMOLOGA\xC3\x87\xC3\x83O;"
                            "01/03/2024;31/03/2024;download_xmls_01234567000195_NFS_E_HOMOLOGACAO.zip;5;1;14;102;1, "
                            "2;\"1: 15-17; 2: 101\";4;conclu\xC3\xAD" "do;1 nota(s) com n\xC3\xBAmero que n\xC3\xA3o "
                            "\xC3\xA9 inteiro, contada(s) e fora das lacunas\r\n"
                            "11.111.111/0001-11;'=SOMA(A1);NF_E;PRODU\xC3\x87\xC3\x83O;;;;0;0;;;;;0;\"falhou: linha "
                            "1\r\nlinha 2\";\r\n"));
    }

    // Written as the archives are: a taken name is never replaced, the next numbered one is used, and no
    // hidden file is left; a folder that cannot take it raises and leaves nothing.
    void Grava()
    {
        QTemporaryDir xPasta;
        QVERIFY(xPasta.isValid());
        // This moment gives the name's date and time part, 20240331_170509.
        const QDateTime xQuando(QDate(2024, 3, 31), QTime(17, 5, 9));
        TRelatorioDownload xRelatorio;
        const QString xNome = xPasta.filePath("relatorio_download_20240331_170509.csv");
        // Index 0 gives the name with no number.
        QCOMPARE(TRelatorioDownload::NomeArquivo(xPasta.path(), xQuando, 0), xNome);
        {
            // The inner scope closes the file before Grava runs.
            QFile xAnterior(xNome);
            QVERIFY(xAnterior.open(QIODevice::WriteOnly));
            xAnterior.write("earlier");
        }
        const QString xGravado = xRelatorio.Grava(xPasta.path(), xQuando);
        // The taken name gets " (1)" before the extension.
        QCOMPARE(xGravado, xPasta.filePath("relatorio_download_20240331_170509 (1).csv"));
        QFile xArquivo(xGravado);
        QVERIFY(xArquivo.open(QIODevice::ReadOnly));
        QCOMPARE(xArquivo.readAll(), xRelatorio.Csv());
        QFile xAnterior(xNome);
        QVERIFY(xAnterior.open(QIODevice::ReadOnly));
        QCOMPARE(xAnterior.readAll(), QByteArray("earlier"));
        // Hidden files are counted too, so a leftover temporary file would make this more than 2.
        QCOMPARE(QDir(xPasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

        QString xFalha;
        try {
            // The folder does not exist, so the file cannot be created.
            xRelatorio.Grava(xPasta.filePath("missing"), xQuando);
        } catch (const Exception& E) {
            xFalha = E.Message();
        }
        QVERIFY2(xFalha.startsWith(QStringLiteral("Não foi possível criar o arquivo \"")), qPrintable(xFalha));
        // The failed attempt adds no file to the test's folder.
        QCOMPARE(QDir(xPasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
};

// The test runs under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestRelatorio)
#include "tst_Relatorio.moc"
