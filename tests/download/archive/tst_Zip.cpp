// The ZIP archives of a download: names, creation, entries, failures; read back with Python's zipfile,
// unzip and 7z, never only with our own code.

#include "download/archive/LeitorZip.h"
#include "download/archive/ZipArquivo.h"
#include "download/archive/ZipEmCurso.h"
#include "download/archive/ZipNomes.h"
#include "sistema/EscritaEmCurso.h"
#include "support/DetentorArquivo.h"
#include "support/LimiteArquivo.h"
#include "sistema/Retentativa.h"
#include "util/Exception.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <list>

namespace {

// Fixed type NF_E, series 1 and environment PRODUCAO, so entry names differ only by number unless
// a test changes a field.
TNota Nota(const QString& pNumero, const QByteArray& pXml, const QByteArray& pXmlCancelamento = {})
{
    TNota xNota;
    xNota.TipoNFe = QStringLiteral("NF_E");
    xNota.NumNF = pNumero;
    xNota.Serie = QStringLiteral("1");
    xNota.TipoAmbiente = QStringLiteral("PRODUCAO");
    xNota.Xml = pXml;
    xNota.XmlCancelamento = pXmlCancelamento;
    return xNota;
}

// A file that cannot be opened reads as "<ausente>", so a missing file fails a comparison with its
// expected bytes instead of matching an empty expectation.
QByteArray LeArquivo(const QString& pCaminho)
{
    QFile xArquivo(pCaminho);
    return xArquivo.open(QIODevice::ReadOnly) ? xArquivo.readAll() : QByteArray("<ausente>");
}

// A failed open is recorded as a test failure and returns from this helper; the caller keeps
// running.
void Grava(const QString& pCaminho, const QByteArray& pDados)
{
    QFile xArquivo(pCaminho);
    QVERIFY(xArquivo.open(QIODevice::WriteOnly));
    xArquivo.write(pDados);
}

} // namespace

// Every test shares one temporary folder emptied by init and checks what Arquivos lists there, so
// any file a test leaves behind, hidden or not, changes a count.
class TestZip : public QObject
{
    Q_OBJECT

    QTemporaryDir vPasta;
    QString Caminho(const QString& pNome) const { return vPasta.filePath(pNome); }
    // Includes hidden entries and folders, so the dot-prefixed file of an archive being written is
    // counted.
    QStringList Arquivos() const
    {
        return QDir(vPasta.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // The names of a step of CNPJ 12345678000195, NF-e, production, in this folder.
    std::function<QString(int)> NomePasso() const
    {
        // The folder is captured by value, so the function does not depend on the test object.
        const QString xPasta = vPasta.path();
        return [xPasta](int n) {
            return NomeZipDownload(xPasta, QStringLiteral("12345678000195"), QStringLiteral("NF_E"),
                                   QStringLiteral("PRODUCAO"), n);
        };
    }

    // The same names, (1) being the first numbered one, as NomeZipDownload gives them for CNPJ 1.
    std::function<QString(int)> NomePasso1() const
    {
        const QString xPasta = vPasta.path();
        return [xPasta](int n) {
            // CNPJ 1 matches the base download_xmls_1_NF_E_PRODUCAO used by the leftover and
            // publication tests.
            return NomeZipDownload(xPasta, QStringLiteral("1"), QStringLiteral("NF_E"), QStringLiteral("PRODUCAO"), n);
        };
    }

private slots:
    // Removes everything, hidden and system entries included, so nothing of one test reaches the
    // next; a removal that fails fails the test.
    void init()
    {
        QVERIFY(vPasta.isValid());
        QDir xPasta(vPasta.path());
        // Folders go with removeRecursively, since the Publica rows can leave one.
        for (const QString& xNome :
             xPasta.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            QVERIFY(QFileInfo(xPasta.filePath(xNome)).isDir()
                        ? QDir(xPasta.filePath(xNome)).removeRecursively()
                        : xPasta.remove(xNome));
    }

    // Each row gives a name part and what NomeSeguro makes of it: path separators, characters
    // Windows forbids and control characters each become one "_", "." and ".." alone become
    // underscores, while dots inside and accented letters stay.
    void NomeSeguro_data()
    {
        QTest::addColumn<QString>("parte");
        QTest::addColumn<QString>("nome");
        QTest::newRow("digits kept") << "12345678000195"
                                     << "12345678000195";
        QTest::newRow("punctuated CNPJ") << "12.345.678/0001-95"
                                         << "12.345.678_0001-95";
        // Only the backslashes go; the dots stay because the whole part is not "." or "..".
        QTest::newRow("backslash") << "..\\..\\x"
                                   << ".._.._x";
        QTest::newRow("windows reserved") << "a<b>c:d\"e|f?g*h"
                                          << "a_b_c_d_e_f_g_h";
        // Tab, newline and DEL each become one underscore: "a\tb\nc" plus DEL gives "a_b_c_".
        QTest::newRow("control characters") << QString("a\tb\nc") + QChar(0x7F) << "a_b_c_";
        QTest::newRow("dot dot") << ".."
                                 << "__";
        QTest::newRow("dot") << "."
                             << "_";
        QTest::newRow("dots inside kept") << "1.2..3"
                                          << "1.2..3";
        QTest::newRow("accents kept") << "Série ção"
                                      << "Série ção";
        // Empty stays empty.
        QTest::newRow("empty") << ""
                               << "";
    }
    void NomeSeguro()
    {
        QFETCH(QString, parte);
        QFETCH(QString, nome);
        QCOMPARE(::NomeSeguro(parte), nome);
    }

    void NomesDasEntradas()
    {
        // Authorized entries read TYPE_AUT_number_series_environment.xml and cancellations
        // CANC_TYPE_number_series_environment.xml.
        TNota xNota = Nota(QStringLiteral("123"), "x");
        xNota.Serie = QStringLiteral("2");
        xNota.TipoAmbiente = QStringLiteral("HOMOLOGACAO");
        QCOMPARE(NomeEntradaAutorizada(xNota), QStringLiteral("NF_E_AUT_123_2_HOMOLOGACAO.xml"));
        QCOMPARE(NomeEntradaCancelamento(xNota), QStringLiteral("CANC_NF_E_123_2_HOMOLOGACAO.xml"));
        xNota.NumNF = QStringLiteral("../../etc/x");
        xNota.Serie = QStringLiteral("..");
        // Number and series pass through NomeSeguro each: "../../etc/x" gives ".._.._etc_x" and
        // ".." gives "__", so with the separators on both sides four underscores come before
        // HOMOLOGACAO.
        QCOMPARE(NomeEntradaAutorizada(xNota), QStringLiteral("NF_E_AUT_.._.._etc_x____HOMOLOGACAO.xml"));
    }

    // Names already taken in the folder -> the name the archive is published under.
    void Publica_data()
    {
        QTest::addColumn<QStringList>("existentes");
        QTest::addColumn<QString>("esperado");
        const QString B = QStringLiteral("download_xmls_12345678000195_NF_E_PRODUCAO");
        // A free base name is used as is.
        QTest::newRow("free") << QStringList() << B + ".zip";
        QTest::newRow("first taken") << QStringList{B + ".zip"} << B + " (1).zip";
        QTest::newRow("first and (1) taken") << QStringList{B + ".zip", B + " (1).zip"} << B + " (2).zip";
        // With only " (1)" taken the bare name is still free and comes first: names are tried in
        // order, not after the highest number.
        QTest::newRow("only (1) taken") << QStringList{B + " (1).zip"} << B + ".zip";
        // The trailing "/" makes the test create a folder; a folder of that name counts as taken.
        QTest::newRow("a folder of that name") << QStringList{B + ".zip/"} << B + " (1).zip";
    }
    void Publica()
    {
        QFETCH(QStringList, existentes);
        QFETCH(QString, esperado);
        for (const QString& xNome : existentes) {
            if (xNome.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(vPasta.path()).mkdir(xNome.chopped(1)));
            else
                Grava(Caminho(xNome), "taken " + xNome.toUtf8());
        }
        QString xCaminho;
        {
            // The archive lives in a scope so its destructor runs before the checks below, which
            // count what stays in the folder.
            TZipEmCurso xZip(vPasta.path(), QStringLiteral("download_xmls_12345678000195_NF_E_PRODUCAO"));
            // While it is written it has a hidden name of its own, and no final name exists yet.
            const QString xOculto = QFileInfo(xZip.CaminhoTemporario()).fileName();
            // The hidden name is a dot, the final name, then a suffix; RestosDeEscrita relies on
            // this pattern.
            QVERIFY2(xOculto.startsWith(".download_xmls_12345678000195_NF_E_PRODUCAO.zip."),
                     qPrintable(xOculto));
            QVERIFY(!QFile::exists(Caminho(esperado)));
            // Publishing with no entries writes an empty archive.
            xCaminho = xZip.Publica(NomePasso(), 100);
        }
        QCOMPARE(xCaminho, Caminho(esperado));
        // Whole and valid: the 22-byte end record alone.
        QCOMPARE(QFileInfo(xCaminho).size(), 22);
        QString xErro;
        // LeZip returns an empty list both for an empty archive and on error, so xErro must be
        // checked as well.
        QCOMPARE(LeZip(xCaminho, &xErro).size(), 0);
        QVERIFY2(xErro.isEmpty(), qPrintable(xErro));
        // Zero entries lets the exit code 1 that unzip gives for an empty archive pass.
        QCOMPARE(VerificaZipExterno(xCaminho, 0), QString());
        // What was there stays untouched, and nothing hidden is left behind.
        for (const QString& xNome : existentes)
            if (!xNome.endsWith(QLatin1Char('/')))
                QCOMPARE(LeArquivo(Caminho(xNome)), "taken " + xNome.toUtf8());
        // Only the new archive is added; no hidden file remains after Publica.
        QCOMPARE(Arquivos().size(), existentes.size() + 1);
    }

    // Folders where nothing can be created, even by root: the archive's own name in the message.
    void CriaFalha_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::newRow("missing folder") << QStringLiteral("missing/deeper");
        // a-file is a regular file the test writes, so no folder can exist beneath it.
        QTest::newRow("under a regular file") << QStringLiteral("a-file/folder");
    }
    void CriaFalha()
    {
        QFETCH(QString, pasta);
        // Written for every row; in the missing-folder row it is just the one file expected
        // afterwards.
        Grava(Caminho(QStringLiteral("a-file")), "not a folder");
        try {
            // The constructor throws, and the message names the final .zip path in native
            // separators, not the hidden file it tried to create.
            TZipEmCurso xZip(Caminho(pasta), QStringLiteral("download_xmls_1_NF_E_PRODUCAO"));
            QFAIL("created");
        } catch (const Exception& E) {
            QVERIFY2(E.Message().startsWith("Não foi possível criar o arquivo \"" +
                                            QDir::toNativeSeparators(Caminho(pasta) +
                                                                     "/download_xmls_1_NF_E_PRODUCAO.zip") +
                                            "\": "),
                     qPrintable(E.Message()));
        }
        // Nothing was created: only the file the test wrote remains.
        QCOMPARE(Arquivos(), QStringList{"a-file"});
    }

    // Two notes, the second cancelled: three entries, in order, the bytes exactly as received, the
    // time stamps as given.
    void Entradas()
    {
        const QByteArray xXml1 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfe>Produção ç ã</nfe>";
        const QByteArray xXml2 = "<nfe>São João</nfe>\r\n";
        const QByteArray xCanc2 = "<cancelamento>Cancelação</cancelamento>";
        // Local time converted to seconds and read back as local time; 20 seconds is even, which
        // the two-second resolution of ZIP times stores exactly.
        const qint64 xQuando = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 20)).toSecsSinceEpoch();
        QString xCaminho;
        {
            TZipEmCurso xZip(vPasta.path(), QStringLiteral("download_xmls_12345678000195_NF_E_PRODUCAO"));
            xZip.Acrescenta(NomeEntradaAutorizada(Nota("1", xXml1)), xXml1, xQuando);
            xZip.Acrescenta(NomeEntradaAutorizada(Nota("2", xXml2)), xXml2, xQuando);
            // The cancellation follows its note and takes the cancellation name of note 2.
            xZip.Acrescenta(NomeEntradaCancelamento(Nota("2", xXml2)), xCanc2, xQuando);
            xCaminho = xZip.Publica(NomePasso(), 100);
        }
        QString xErro;
        const QVector<TEntradaZip> xEntradas = LeZip(xCaminho, &xErro);
        QVERIFY2(xErro.isEmpty(), qPrintable(xErro));
        QCOMPARE(xEntradas.size(), 3);
        QCOMPARE(xEntradas[0].Nome, QStringLiteral("NF_E_AUT_1_1_PRODUCAO.xml"));
        QCOMPARE(xEntradas[1].Nome, QStringLiteral("NF_E_AUT_2_1_PRODUCAO.xml"));
        QCOMPARE(xEntradas[2].Nome, QStringLiteral("CANC_NF_E_2_1_PRODUCAO.xml"));
        QCOMPARE(xEntradas[0].Dados, xXml1);
        QCOMPARE(xEntradas[1].Dados, xXml2);
        QCOMPARE(xEntradas[2].Dados, xCanc2);
        QVERIFY(xEntradas[0].Dados.contains("\xC3\xA7 \xC3\xA3")); // ç ã as UTF-8, no BOM
        QVERIFY(!xEntradas[0].Dados.startsWith("\xEF\xBB\xBF"));
        for (const TEntradaZip& xEntrada : xEntradas) {
            // Every entry is compressed with Deflate.
            QCOMPARE(xEntrada.Metodo, 8);
            QCOMPARE(xEntrada.Quando, QDateTime(QDate(2024, 3, 5), QTime(14, 30, 20)));
        }
        QCOMPARE(VerificaZipExterno(xCaminho, 3), QString());
        // Only the published archive is left.
        QCOMPARE(Arquivos().size(), 1);
    }

    // Same type, number, series and environment: two entries of the same name. Unsafe fields do not
    // make folders inside the archive.
    void EntradasNomes()
    {
        // A number with ".." and "/" and the series "C:\x" pass through NomeSeguro, giving
        // ".._.._etc_passwd" and "C__x", so no separator reaches the entry name.
        TNota xEstranha = Nota(QStringLiteral("../../etc/passwd"), "<c/>");
        xEstranha.Serie = QStringLiteral("C:\\x");
        TNota xAcentuada = Nota(QStringLiteral("8"), "<d/>");
        xAcentuada.Serie = QStringLiteral("Série");
        // Two notes numbered 7 give the same entry name; both are kept, in order.
        const TListaNotas xNotas{Nota(QStringLiteral("7"), "<a/>"), Nota(QStringLiteral("7"), "<b/>"),
                                 xEstranha, xAcentuada};
        QString xCaminho;
        {
            TZipEmCurso xZip(vPasta.path(), QStringLiteral("download_xmls_12345678000195_NF_E_PRODUCAO"));
            for (const TNota& xNota : xNotas)
                xZip.Acrescenta(NomeEntradaAutorizada(xNota), xNota.Xml, 1700000000);
            xCaminho = xZip.Publica(NomePasso(), 100);
        }
        const QVector<TEntradaZip> xEntradas = LeZip(xCaminho);
        QCOMPARE(xEntradas.size(), 4);
        QCOMPARE(xEntradas[0].Nome, QStringLiteral("NF_E_AUT_7_1_PRODUCAO.xml"));
        QCOMPARE(xEntradas[1].Nome, QStringLiteral("NF_E_AUT_7_1_PRODUCAO.xml"));
        QCOMPARE(xEntradas[0].Dados, QByteArray("<a/>"));
        QCOMPARE(xEntradas[1].Dados, QByteArray("<b/>"));
        QCOMPARE(xEntradas[2].Nome, QStringLiteral("NF_E_AUT_.._.._etc_passwd_C__x_PRODUCAO.xml"));
        QCOMPARE(xEntradas[3].Nome, QStringLiteral("NF_E_AUT_8_Série_PRODUCAO.xml")); // UTF-8 name
        QCOMPARE(VerificaZipExterno(xCaminho, 4), QString());
    }

    // Dropped, or never published (destroyed): the hidden file is gone.
    void NaoPublicado()
    {
        {
            // Inside the scope the hidden file is the only file; leaving the scope without Publica
            // removes it.
            TZipEmCurso xZip(vPasta.path(), QStringLiteral("x"));
            xZip.Acrescenta("a.xml", "<a/>", 1700000000);
            QCOMPARE(Arquivos().size(), 1);
        }
        QCOMPARE(Arquivos(), QStringList());
        // Descarta removes the hidden file at once; the object then refuses further entries with
        // an exception.
        TZipEmCurso xZip(vPasta.path(), QStringLiteral("x"));
        xZip.Descarta();
        QCOMPARE(Arquivos(), QStringList());
        QVERIFY_THROWS_EXCEPTION(Exception, xZip.Acrescenta("a.xml", "<a/>", 1700000000));
    }

    // What a program that died while writing left behind is removed when the next archive of that name
    // starts; a hidden file a live writer holds, one written to lately, and every other file stay.
    void RestosDeEscrita()
    {
        const QString xBase = QStringLiteral("download_xmls_1_NF_E_PRODUCAO");
        struct TCaso
        {
            QString Nome;
            bool Antigo;  // last changed two minutes ago
            bool Travado; // a live writer holds its lock
            // Whether starting the archive must delete it.
            bool Removido;
        };
        // Only the first case meets every condition: leading dot, this exact base, ".zip.", eight
        // lowercase hex digits, ".part", old and not locked. Each other case breaks one: locked,
        // recent, another base, not hex, seven digits, uppercase hex, a suffix on the base, an
        // extra part, a trailing .bak, no leading dot, or the published archive itself.
        const QList<TCaso> xCasos{
            {u'.' + xBase + QStringLiteral(".zip.0123abcd.part"), true, false, true},
            {u'.' + xBase + QStringLiteral(".zip.00000001.part"), true, true, false},
            {u'.' + xBase + QStringLiteral(".zip.00000002.part"), false, false, false},
            {QStringLiteral(".download_xmls_2_NF_E_PRODUCAO.zip.00000003.part"), true, false, false},
            {u'.' + xBase + QStringLiteral(".zip.nothex00.part"), true, false, false},
            {u'.' + xBase + QStringLiteral(".zip.0123abc.part"), true, false, false},
            {u'.' + xBase + QStringLiteral(".zip.0000ABCD.part"), true, false, false},
            {u'.' + xBase + QStringLiteral("_X.zip.00000006.part"), true, false, false},
            {u'.' + xBase + QStringLiteral(".zip.x.00000007.part"), true, false, false},
            {u'.' + xBase + QStringLiteral(".zip.00000004.part.bak"), true, false, false},
            {xBase + QStringLiteral(".zip.00000005.part"), true, false, false},
            {xBase + QStringLiteral(".zip"), true, false, false},
        };
        // std::list keeps each lock in place as more are added; all stay held to the end of the
        // test.
        std::list<TTravaEscrita> xTravas;
        for (const TCaso& xCaso : xCasos) {
            // A short file that starts like a ZIP but is not a whole archive, so none of them
            // qualifies for publishing.
            Grava(Caminho(xCaso.Nome), "PK resto");
            if (xCaso.Antigo) {
                QFile xArquivo(Caminho(xCaso.Nome));
                QVERIFY(xArquivo.open(QIODevice::ReadWrite));
                // Two minutes back counts as old; the recent case keeps the current time.
                QVERIFY(xArquivo.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                             QFileDevice::FileModificationTime));
            }
            if (xCaso.Travado)
                QVERIFY(xTravas.emplace_back().Toma(Caminho(xCaso.Nome)));
        }
        {
            TZipEmCurso xZip(vPasta.path(), xBase);
            QVERIFY(!QFile::exists(Caminho(xCasos.front().Nome))); // starting the archive cleaned up
            xZip.Acrescenta("a.xml", "<a/>", 1700000000);
            // Its own hidden file is held: another program starting the same archive leaves it alone.
            QFile xProprio(xZip.CaminhoTemporario());
            QVERIFY(xProprio.open(QIODevice::ReadWrite));
            // Aged like the leftovers, so only its lock keeps the scan below away from it.
            QVERIFY(xProprio.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                         QFileDevice::FileModificationTime));
            xProprio.close();
            // The same scan another program would run on start; it neither removes nor publishes
            // the live archive's file.
            const TRestosEscrita xRestos = RecuperaRestosDeEscrita(vPasta.path(), xBase);
            QCOMPARE(xRestos.Removidos, 0);
            QCOMPARE(xRestos.Publicados, QStringList());
            QVERIFY(QFile::exists(xZip.CaminhoTemporario()));
        }
        // The archive is gone by now; of the cases, only the first was removed.
        for (const TCaso& xCaso : xCasos)
            QVERIFY2(QFile::exists(Caminho(xCaso.Nome)) != xCaso.Removido, qPrintable(xCaso.Nome));
    }

    // An archive that already holds entries keeps them ahead of the new ones.
    void EscritorMantemEntradas()
    {
        const QString xCaminho = Caminho(QStringLiteral("existente.zip"));
        // TZipEscritor opens an existing archive, so an empty one is made first.
        QVERIFY(::CriaZipVazio(xCaminho));
        {
            TZipEscritor xZip(xCaminho);
            xZip.Acrescenta("NF_E_AUT_1_1_PRODUCAO.xml", "<um>ç</um>", 1700000000);
            xZip.Acrescenta("CANC_NF_E_1_1_PRODUCAO.xml", "<canc/>", 1700000000);
            xZip.Fecha();
        }
        // Permissions set between the two writes; the second write must keep them, which the check
        // below makes on POSIX.
        QFile::setPermissions(xCaminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        {
            TZipEscritor xZip(xCaminho);
            xZip.Acrescenta("NF_E_AUT_2_1_PRODUCAO.xml", "<dois/>", 1700000000);
            xZip.Fecha();
        }
        const QVector<TEntradaZip> xEntradas = LeZip(xCaminho);
        QCOMPARE(xEntradas.size(), 3);
        QCOMPARE(xEntradas[0].Nome, QStringLiteral("NF_E_AUT_1_1_PRODUCAO.xml"));
        QCOMPARE(xEntradas[0].Dados, QByteArray("<um>ç</um>"));
        QCOMPARE(xEntradas[1].Nome, QStringLiteral("CANC_NF_E_1_1_PRODUCAO.xml"));
        QCOMPARE(xEntradas[2].Nome, QStringLiteral("NF_E_AUT_2_1_PRODUCAO.xml"));
        QCOMPARE(xEntradas[2].Dados, QByteArray("<dois/>"));
        QCOMPARE(VerificaZipExterno(xCaminho, 3), QString());
#ifndef Q_OS_WIN // POSIX modes; a Windows file takes its folder's permissions
        // 0x7077 keeps Qt's owner, group and other flags and drops the user flags, which depend on
        // who runs the test.
        QCOMPARE(QFile::permissions(xCaminho) & 0x7077,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
#endif
        // Only the archive: the rewrite left no staging file.
        QCOMPARE(Arquivos().size(), 1);
    }

    // The writer of an existing archive: what it cannot read is left as it was, nothing is staged.
    void EscritorFalha_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("archive missing") << "missing";
        QTest::newRow("not an archive") << "garbage";
    }
    void EscritorFalha()
    {
        QFETCH(QString, caso);
        const QString xCaminho = Caminho(QStringLiteral("existente.zip"));
        if (caso == QLatin1String("garbage"))
            Grava(xCaminho, "this is not a zip archive at all");
        // Constructing the writer throws both for a missing file and for bytes that are not a ZIP
        // archive.
        QVERIFY_THROWS_EXCEPTION(Exception, TZipEscritor{xCaminho});
        if (caso == QLatin1String("garbage"))
            QCOMPARE(LeArquivo(xCaminho), QByteArray("this is not a zip archive at all"));
        // Nothing staged: the missing case leaves the folder empty, the garbage case only the
        // garbage file.
        QCOMPARE(Arquivos().size(), caso == "missing" ? 0 : 1);
    }

    // A write that fails (the file size limit stands in for a full disk) raises, and the archive leaves
    // nothing behind, hidden or not.
    void EscritaFalha()
    {
        // Incompressible, so that it stays large in the archive.
        QByteArray xGrande(3 * 1024 * 1024, Qt::Uninitialized);
        // Fixed seed, so every run writes the same data.
        QRandomGenerator xAleatorio(42);
        // fillRange fills whole 32-bit words; size / 4 words cover the 3 MiB buffer exactly.
        xAleatorio.fillRange(reinterpret_cast<quint32*>(xGrande.data()), xGrande.size() / 4);
        if (!TLimiteArquivo::Disponivel())
            QSKIP("no per-process file size limit to stand in for a full disk on this system");
        TLimiteArquivo xLimite;
        bool xFalhou = false;
        {
            TZipEmCurso xZip(vPasta.path(), QStringLiteral("download_xmls_1_NF_E_PRODUCAO"));
            // Written before the limit, so the failure hits an archive already in progress.
            xZip.Acrescenta("pequena.xml", "<pequena/>", 1700000000);
            // A 64 KiB limit that the incompressible 3 MiB entry must cross, whether at Acrescenta
            // or at Publica.
            QVERIFY(xLimite.Limita(64 * 1024));
            try {
                xZip.Acrescenta("grande.xml", xGrande, 1700000000);
                xZip.Publica(NomePasso(), 100);
            } catch (const Exception&) {
                // Either call may throw; which one depends on when the bytes reach the file.
                xFalhou = true;
            }
            // Restored while the archive still exists, so its destructor runs without the limit.
            QVERIFY(xLimite.Restaura());
        }
        QVERIFY(xFalhou);
        // Nothing remains, hidden or not.
        QCOMPARE(Arquivos(), QStringList());
    }

    // The empty archive is made whole or not at all.
    void ZipVazio()
    {
        const QString xCaminho = Caminho(QStringLiteral("vazio.zip"));
        QVERIFY(::CriaZipVazio(xCaminho));
        // A second call on an existing file returns false.
        QVERIFY(!::CriaZipVazio(xCaminho));
        // 22 bytes: the end-of-central-directory record of an archive with no entries.
        QCOMPARE(LeArquivo(xCaminho).size(), 22);
        QCOMPARE(VerificaZipExterno(xCaminho, 0), QString());
        // A missing folder is an exception, not false, so false means only that the name is taken.
        QVERIFY_THROWS_EXCEPTION(Exception, ::CriaZipVazio(Caminho(QStringLiteral("missing/vazio.zip"))));
    }

    // Past 65,535 entries the archive needs zip64 records; every reader must still accept it.
    void MuitasEntradas()
    {
        const QString xCaminho = Caminho(QStringLiteral("muitas.zip"));
        QVERIFY(::CriaZipVazio(xCaminho));
        QVERIFY(!::CriaZipVazio(xCaminho));
        {
            TZipEscritor xZip(xCaminho);
            // 70000 is past 65,535, the most the classic end record can count.
            for (int i = 0; i < 70000; ++i)
                xZip.Acrescenta(QStringLiteral("n%1.xml").arg(i),
                                QByteArray("<n>") + QByteArray::number(i) + "</n>", 1700000000);
            xZip.Fecha();
        }
        QCOMPARE(VerificaZipExterno(xCaminho, 70000), QString());
        TArquivoSistema xArquivo = TArquivoSistema::AbreLeituraEscrita(xCaminho);
        // The same check Completo exercises must follow the Zip64 records.
        QVERIFY(ZipCompleto(xArquivo)); // through its Zip64 records
    }

    // Whole archives are told from ones cut short or followed by anything.
    void Completo_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("completo");
        QTest::newRow("empty archive") << "vazio" << true;
        QTest::newRow("archive with entries") << "entradas" << true;
        QTest::newRow("with a comment") << "comentario" << true;
        QTest::newRow("last byte missing") << "sem ultimo" << false;
        QTest::newRow("cut in half") << "metade" << false;
        QTest::newRow("end record missing") << "sem fim" << false;
        QTest::newRow("bytes after the end") << "sobra" << false;
        QTest::newRow("empty file") << "nada" << false;
        QTest::newRow("not an archive") << "lixo" << false;
    }
    void Completo()
    {
        QFETCH(QString, caso);
        QFETCH(bool, completo);
        const QString xCaminho = Caminho(QStringLiteral("a.zip"));
        // Every case starts from a real archive: the empty one alone, or with three entries of
        // 5000 repeated bytes.
        QVERIFY(::CriaZipVazio(xCaminho));
        if (caso != u"vazio") {
            TZipEscritor xZip(xCaminho);
            for (int i = 0; i < 3; ++i)
                xZip.Acrescenta(QStringLiteral("n%1.xml").arg(i), QByteArray(5000, char('a' + i)), 1700000000);
            xZip.Fecha();
        }
        QByteArray xBytes = LeArquivo(xCaminho);
        if (caso == u"comentario") {
            // The last two bytes of the end record hold the comment length, low byte first; both
            // are 0 here, so writing 4 to the low byte and appending four bytes makes a valid
            // comment.
            xBytes[xBytes.size() - 2] = 4; // comment length 4, then the comment
            xBytes += "nota";
        } else if (caso == u"sem ultimo") {
            // One byte short of the end record.
            xBytes.chop(1);
        } else if (caso == u"metade") {
            xBytes.truncate(xBytes.size() / 2);
        } else if (caso == u"sem fim") {
            // Removes exactly the 22-byte end record.
            xBytes.chop(22);
        } else if (caso == u"sobra") {
            // Two stray bytes after the end record.
            xBytes += "PK";
        } else if (caso == u"nada") {
            xBytes.clear();
        } else if (caso == u"lixo") {
            xBytes = QByteArray(100, 'x');
        }
        QVERIFY(QFile::remove(xCaminho));
        Grava(xCaminho, xBytes);
        // ZipCompleto takes a TArquivoSistema, so the file is reopened through it.
        TArquivoSistema xArquivo = TArquivoSistema::AbreLeituraEscrita(xCaminho);
        QVERIFY(xArquivo.Aberto());
        QCOMPARE(ZipCompleto(xArquivo), completo);
    }

    // A leftover that holds a whole archive (its writer died between finishing and naming it, a power
    // cut undid the rename, an archive kept because it could not be named) is published under the
    // archive's name when the next archive of that name starts; one cut short is removed; one a live
    // writer holds, or written to lately, stays.
    void RestoCompleto_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("existentes"); // archives already in the folder
        QTest::addColumn<QString>("publicado");      // the leftover's new name; empty: not published
        QTest::addColumn<bool>("fica");              // the leftover stays where it was
        const QString B = QStringLiteral("download_xmls_1_NF_E_PRODUCAO");
        // A whole leftover takes the bare name, and the new archive the next free one.
        QTest::newRow("whole") << "inteiro" << QStringList() << B + ".zip" << false;
        // With the bare name taken, the leftover takes " (1)".
        QTest::newRow("whole, the name taken") << "inteiro" << QStringList{B + ".zip"} << B + " (1).zip"
                                               << false;
        // Cut short: removed, not published.
        QTest::newRow("cut short") << "cortado" << QStringList() << QString() << false;
        QTest::newRow("whole, a live writer holds it") << "travado" << QStringList() << QString() << true;
        QTest::newRow("whole, written to lately") << "recente" << QStringList() << QString() << true;
    }
    void RestoCompleto()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, existentes);
        QFETCH(QString, publicado);
        QFETCH(bool, fica);
        const QString xBase = QStringLiteral("download_xmls_1_NF_E_PRODUCAO");
        for (const QString& xNome : existentes)
            Grava(Caminho(xNome), "taken");
        // Named like the hidden file of an archive of this base, eight lowercase hex digits
        // included, so the start-up scan considers it.
        const QString xResto = Caminho(u'.' + xBase + QStringLiteral(".zip.0123abcd.part"));
        {
            // CriaArquivoOculto creates the hidden file and the writer completes an archive in it:
            // finished but never renamed.
            TZipEscritor xZip(CriaArquivoOculto(xResto), xResto);
            xZip.Acrescenta(QStringLiteral("NF_E_AUT_1_1_PRODUCAO.xml"), "<nfe>resto</nfe>", 1700000000);
            xZip.Fecha();
        }
        if (caso == u"cortado") {
            QByteArray xBytes = LeArquivo(xResto);
            // Dropping the last 10 bytes cuts into the end record, so the archive is no longer
            // whole.
            xBytes.chop(10);
            QVERIFY(QFile::remove(xResto));
            Grava(xResto, xBytes);
        }
        // Every case but the recent one is aged two minutes.
        if (caso != u"recente") {
            QFile xArquivo(xResto);
            QVERIFY(xArquivo.open(QIODevice::ReadWrite));
            QVERIFY(xArquivo.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                         QFileDevice::FileModificationTime));
        }
        // Declared outside the if, so the lock is still held when TZipEmCurso starts below.
        TTravaEscrita xTrava;
        if (caso == u"travado")
            QVERIFY(xTrava.Toma(xResto));

        QString xNovo;
        QStringList xRecuperados;
        {
            TZipEmCurso xZip(vPasta.path(), xBase);
            // Recuperados lists what was published while the archive started, before any entry is
            // added.
            xRecuperados = xZip.Recuperados();
            xZip.Acrescenta("novo.xml", "<novo/>", 1700000000);
            xNovo = xZip.Publica(NomePasso1(), 100);
        }
        // Released only after the archive's start has run with it held.
        xTrava.Libera();
        // fica: the leftover was neither published nor removed.
        QCOMPARE(QFile::exists(xResto), fica);
        if (publicado.isEmpty()) {
            QCOMPARE(xRecuperados, QStringList());
        } else {
            QCOMPARE(xRecuperados, QStringList{Caminho(publicado)});
            const QVector<TEntradaZip> xEntradas = LeZip(Caminho(publicado));
            QCOMPARE(xEntradas.size(), 1);
            QCOMPARE(xEntradas[0].Dados, QByteArray("<nfe>resto</nfe>"));
            QCOMPARE(VerificaZipExterno(Caminho(publicado), 1), QString());
        }
        // The new archive took the next free name; what was there is untouched.
        QVERIFY(xNovo != Caminho(publicado));
        // The new archive holds only its own entry, nothing of the leftover.
        QCOMPARE(NomesZip(xNovo), QStringList{"novo.xml"});
        for (const QString& xNome : existentes)
            QCOMPARE(LeArquivo(Caminho(xNome)), QByteArray("taken"));
        // What existed, plus the published leftover, plus the new archive, plus a leftover left in
        // place.
        QCOMPARE(Arquivos().size(), existentes.size() + (publicado.isEmpty() ? 0 : 1) + 1 + (fica ? 1 : 0));
    }

    // A finished archive that cannot be named is kept under its hidden name, which the message gives,
    // never deleted; the next archive of that name publishes it. Names all taken stand for any failure
    // of the system here; on Windows another program holding the file throughout is the real one, and
    // one holding it for 300 ms is waited for.
    void PublicacaoFalhaMantem_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("no free name") << "sem nome";
        QTest::newRow("held 300 ms") << "300 ms";
        QTest::newRow("held throughout") << "retido";
    }
    void PublicacaoFalhaMantem()
    {
        QFETCH(QString, caso);
        // The holding cases need a system where an open file blocks a rename, which
        // TDetentorArquivo::Impede reports; otherwise only the name case runs.
        if (caso != u"sem nome" && !TDetentorArquivo::Impede())
            QSKIP("another program's open file stops no rename on this system");
        const QString xBase = QStringLiteral("download_xmls_1_NF_E_PRODUCAO");
        // Both names tried with a limit of 1 are taken.
        if (caso == u"sem nome") {
            Grava(Caminho(xBase + ".zip"), "taken");
            Grava(Caminho(xBase + " (1).zip"), "taken");
        }
        QString xMantido, xMensagem, xPublicado;
        QElapsedTimer xRelogio;
        {
            TZipEmCurso xZip(vPasta.path(), xBase);
            xZip.Acrescenta("a.xml", "<a/>", 1700000000);
            TDetentorArquivo xDetentor;
            if (caso != u"sem nome") {
                // The detentor keeps the hidden file open while Publica tries to rename it.
                QVERIFY(xDetentor.Abre(xZip.CaminhoTemporario()));
                if (caso == u"300 ms")
                    xDetentor.LiberaApos(300);
            }
            xRelogio.start();
            try {
                // Limit 1: only the bare name and " (1)" are tried.
                xPublicado = xZip.Publica(NomePasso1(), 1);
            } catch (const Exception& E) {
                xMensagem = E.Message();
            }
            // Logs the time taken beside MaiorEsperaOcupado(), the longest wait so far.
            qInfo("%s: %lld ms (the longest wait so far: %lld ms)", qPrintable(caso), xRelogio.elapsed(),
                  MaiorEsperaOcupado());
            // Read before the object goes; the finished archive stays under its hidden name after
            // the destructor.
            xMantido = xZip.Mantido();
        }
        if (caso == u"300 ms") {
            // Once the holder let go, the bare name was taken and nothing else is left.
            QCOMPARE(xPublicado, Caminho(xBase + ".zip"));
            QCOMPARE(NomesZip(xPublicado), QStringList{"a.xml"});
            QCOMPARE(Arquivos(), QStringList{xBase + ".zip"});
            return;
        }
        QVERIFY(xPublicado.isEmpty());
        QVERIFY(!xMantido.isEmpty());
        // The message ends with the kept file's path in native separators.
        QVERIFY2(xMensagem.endsWith(QStringLiteral("O arquivo completo foi mantido em \"") + QDir::toNativeSeparators(xMantido) +
                                    QStringLiteral("\".")),
                 qPrintable(xMensagem));
        // When the file is held, the message starts with the failure to create the final name.
        if (caso == u"retido")
            QVERIFY2(xMensagem.startsWith(QStringLiteral("Não foi possível criar o arquivo \"") +
                                          QDir::toNativeSeparators(Caminho(xBase + ".zip")) + "\": "),
                     qPrintable(xMensagem));
        QVERIFY(QFileInfo(xMantido).fileName().startsWith(u'.' + xBase + ".zip."));
        // Hidden on POSIX because the name starts with a dot.
        QVERIFY(QFileInfo(xMantido).isHidden());
        QCOMPARE(NomesZip(xMantido), QStringList{"a.xml"});

        // A minute later, the next archive of that name gives it a name.
        {
            QFile xArquivo(xMantido);
            QVERIFY(xArquivo.open(QIODevice::ReadWrite));
            // Aged past the recent threshold, so the next start treats it as left behind.
            QVERIFY(xArquivo.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                         QFileDevice::FileModificationTime));
        }
        TZipEmCurso xSeguinte(vPasta.path(), xBase);
        // With both names still taken the kept archive gets " (2)"; when it was only held, the
        // bare name is free.
        const QString xRecuperado = caso == u"sem nome" ? xBase + " (2).zip" : xBase + ".zip";
        QCOMPARE(xSeguinte.Recuperados(), QStringList{Caminho(xRecuperado)});
        // Published by renaming: the hidden file is gone.
        QVERIFY(!QFile::exists(xMantido));
        QCOMPARE(NomesZip(Caminho(xRecuperado)), QStringList{"a.xml"});
    }
};

QTEST_GUILESS_MAIN(TestZip)
#include "tst_Zip.moc"
