// The run's report through the window: a run of two branches, the first with gaps, a repeated number
// and a cancellation, the second stopped with Esc after its first page; the CSV checked byte for byte,
// the summary's line that names it, and the log's lines.

#include "JanelaTeste.h"
#include "TesteApp.h"
#include "app/DialogoPasta.h"
#include "app/MaskEdit.h"
#include "app/StatusBar.h"
#include "download/client/ServiceRecepcaoNF.h"
#include "download/run/RelatorioNaPasta.h"
#include "log/LogArquivo.h"
#include "support/NotesService.h"
#include "support/ProcessoHospedeiro.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The two branches' tax numbers. The zip names, the summary and the report rows are all built from
// them, and the timer below watches for CNPJ_B to start.
const QString CNPJ_A = QStringLiteral("11111111000111");
const QString CNPJ_B = QStringLiteral("33333333000133");

// One note of the stand-in's data folder.
QByteArray Nota(const QString& pCnpj, const QString& pNumero, const QString& pSerie, bool pCancelada = false)
{
    // The XML carries only the number. The cancellation field is a JSON string when pCancelada is
    // set and JSON null otherwise, so only note 5 of branch A counts as cancelled.
    const QString xXml = "<nfeProc><nNF>" + pNumero + "</nNF></nfeProc>";
    return QStringLiteral("{\"cnpj\":\"%1\",\"tipoAmbiente\":\"PRODUCAO\",\"tipoNFe\":\"NF_E\",\"numNF\":\"%2\","
                          "\"serie\":\"%3\",\"dataEmissao\":\"2024-03-05T10:20:30-03:00\","
                          "\"dataSincronizacao\":\"2024-03-05T11:20:30-03:00\",\"xml\":\"%4\","
                          "\"xmlCancelamento\":%5}")
        .arg(pCnpj, pNumero, pSerie, xXml, pCancelada ? QStringLiteral("\"<cancelamento/>\"") : QStringLiteral("null"))
        .toUtf8();
}

// Stands in for the folder dialog while alive, answering pPasta.
class TPastaFixa : public TApresentadorDialogoPasta
{
public:
    // Define installs this presenter and hands back the one it replaced, which the destructor puts
    // back. Copying is deleted so that the restore happens exactly once, and nested instances must
    // die in reverse order.
    explicit TPastaFixa(QString pPasta) : vPasta(std::move(pPasta)) { vAnterior = Define(this); }
    ~TPastaFixa() override { Define(vAnterior); }
    TPastaFixa(const TPastaFixa&) = delete;
    TPastaFixa& operator=(const TPastaFixa&) = delete;
    // Any folder dialog, whatever it asks, gets the same folder. The download therefore writes its
    // zips and report into xPasta.
    std::optional<QString> Apresenta(const TDialogoAbrirPasta&, QWidget*) override { return vPasta; }

private:
    QString vPasta;
    TApresentadorDialogoPasta* vAnterior = nullptr;
};

} // namespace

class TestRelatorioJanela : public QObject
{
    Q_OBJECT

    QTemporaryDir vDados;
    // initTestCase points the log here, so the step lines read at the end come only from this test
    // case.
    QTemporaryDir vPastaLog;

private slots:
    void initTestCase()
    {
        QVERIFY(vDados.isValid() && vPastaLog.isValid());
        TLogArquivo::DefinePastaLog(vPastaLog.path());
    }
    void cleanupTestCase()
    {
        // The writers are waited for before the log folder is cleared, so pending lines still go
        // to the temporary folder.
        LiberaLog();
        TLogArquivo::AguardaEscritores();
        TLogArquivo::DefinePastaLog({});
    }

    void relatorio()
    {
        // Branch A: series 1 with 4 missing, 2 twice and 3 written "0003"; series 2 with 11 missing.
        QByteArray xNotas = "[" + Nota(CNPJ_A, "1", "1") + "," + Nota(CNPJ_A, "2", "1") + "," +
                            Nota(CNPJ_A, "2", "1") + "," + Nota(CNPJ_A, "0003", "1") + "," +
                            Nota(CNPJ_A, "5", "1", true) + "," + Nota(CNPJ_A, "10", "2") + "," +
                            Nota(CNPJ_A, "12", "2");
        // Branch B: 250 notes, 100 a page.
        for (int i = 1; i <= 250; ++i)
            xNotas += "," + Nota(CNPJ_B, QString::number(i), "1");
        // Branch A's seven notes and branch B's 250 notes form one JSON array in the data folder's
        // notes.json.
        xNotas += "]";
        {
            QFile xArquivo(vDados.filePath("notas.json"));
            QVERIFY(xArquivo.open(QIODevice::WriteOnly));
            xArquivo.write(xNotas);
        }
        // The service receives the data folder as the host sees it.
        TNotesService xServico({"--data-dir", CaminhoNoHospedeiro(vDados.path())});
        QVERIFY2(xServico.Iniciar(), qPrintable(xServico.Erro()));
        // Page 0 of each step comes late, so that a stop asked as the second branch starts finds it
        // still in flight: exactly its first page is packed.
        TRecepcaoNF::get().SetUrlBase(xServico.UrlBaseComFalha("p0-delay:400"));

        QTemporaryDir xPasta;
        TJanelaTeste t;
        QVERIFY(t.Ativa);
        // Created after the window, so it is destroyed before the window, and xPasta outlives
        // both.
        TPastaFixa xDialogoPasta(xPasta.path());
        TListaFiliais xLista(2);
        xLista[0].CODEMPRESA = "1";
        // The semicolon matches the CSV separator, so the expected row shows this name quoted.
        xLista[0].DESCRICAO = QStringLiteral("Comércio São João; Centro");
        xLista[0].CGC = CNPJ_A;
        xLista[0].CHECKED = "S";
        xLista[1].CODEMPRESA = "2";
        xLista[1].DESCRICAO = QStringLiteral("FILIAL B");
        xLista[1].CGC = CNPJ_B;
        xLista[1].CHECKED = "S";
        Controle<TClientDataSetFiliais>(t.Janela, "cdsFiliais")->Open(xLista);
        Controle<TMaskEdit>(t.Janela, "mskDataIni")->SetText(QStringLiteral("01/01/2024"));
        Controle<TMaskEdit>(t.Janela, "mskDataFim")->SetText(QStringLiteral("31/12/2024"));
        Controle<QCheckBox>(t.Janela, "chkNFE")->setChecked(true);
        Controle<QCheckBox>(t.Janela, "chkProducao")->setChecked(true);
        // There is a single scripted SIM, the answer to the stop confirmation. It comes first in
        // Textos, before the summary.
        t.Apresentador.Respostas = {TApresentadorRoteirizado::SIM};
        // Esc as soon as the second branch's step starts.
        QTimer xVigia;
        bool xEsc = false;
        // The timer polls every millisecond. xEsc guarantees that only one Esc is posted, at the
        // first tick where the current step is branch B's.
        QObject::connect(&xVigia, &QTimer::timeout, [&] {
            if (!xEsc && t.Janela.VisaoDownload().EstadoDownload().vCurrentCnpj == CNPJ_B) {
                xEsc = true;
                QCoreApplication::postEvent(&t.Janela,
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            }
        });
        xVigia.start(1);

        // The checks that follow rely on the click returning only after the run, its summary and
        // its report are finished.
        QTest::mouseClick(Controle<TBotaoImagem>(t.Janela, "btnDownload"), Qt::LeftButton);
        xVigia.stop();

        const QString xZipA = QDir(xPasta.path()).filePath("download_xmls_" + CNPJ_A + "_NF_E_PRODUCAO.zip");
        const QString xZipB = QDir(xPasta.path()).filePath("download_xmls_" + CNPJ_B + "_NF_E_PRODUCAO.zip");
        // The report name carries eight digits and six digits after the prefix, so it is located
        // in the folder rather than built.
        const QString xRelatorio = RelatorioNaPasta(xPasta.path());
        QVERIFY2(QFileInfo(xRelatorio).fileName().contains(
                     QRegularExpression("^relatorio_download_20[0-9]{6}_[0-9]{6}\\.csv$")),
                 qPrintable(xRelatorio));
        // The summary as before, then the report.
        QCOMPARE(t.Apresentador.Textos(),
                 (QStringList{QStringLiteral("Deseja realmente interromper o download?"),
                              "Download de XMLs interrompido.\r\n\r\nCaminho dos arquivos: \r\nNF-e: " +
                                  QDir::toNativeSeparators(xZipA) + "\r\nNF-e: " + QDir::toNativeSeparators(xZipB) +
                                  "\r\nRelatório: " + QDir::toNativeSeparators(xRelatorio) + "\r\n"}));

        QFile xArquivo(xRelatorio);
        QVERIFY(xArquivo.open(QIODevice::ReadOnly));
        // Branch A: 7 notes, counting the duplicate 2. There is 1 cancellation (note 5), and the
        // numbers run from 1 to 12 over series "1, 2". "0003" reads as 3, so series 1 lacks only 4
        // and series 2 lacks only 11, giving 2 missing numbers. The gap list is quoted for its
        // semicolon. Branch B: only its first page of 100 was written, so it has no gaps and its
        // status differs from branch A's.
        const QByteArray xEsperado =
            "\xEF\xBB\xBF"
            "CNPJ;Filial;Tipo;Ambiente;Emiss\xC3\xA3o inicial;Emiss\xC3\xA3o final;Arquivo;Notas gravadas;"
            "Cancelamentos gravados;Primeiro n\xC3\xBAmero;\xC3\x9Altimo n\xC3\xBAmero;S\xC3\xA9ries;Lacunas;"
            "N\xC3\xBAmeros faltantes;Situa\xC3\xA7\xC3\xA3o;Observa\xC3\xA7\xC3\xB5"
            "es\r\n"
            "11.111.111/0001-11;\"Com\xC3\xA9rcio S\xC3\xA3o Jo\xC3\xA3o; Centro\";NF_E;PRODU\xC3\x87\xC3\x83O;"
            "01/01/2024;31/12/2024;download_xmls_11111111000111_NF_E_PRODUCAO.zip;7;1;1;12;1, 2;\"1: 4; 2: 11\";2;"
            "conclu\xC3\xAD"
            "do;1 nota(s) com s\xC3\xA9rie e n\xC3\xBAmero repetidos\r\n"
            "33.333.333/0001-33;FILIAL B;NF_E;PRODU\xC3\x87\xC3\x83O;01/01/2024;31/12/2024;"
            "download_xmls_33333333000133_NF_E_PRODUCAO.zip;100;0;1;100;1;;0;interrompido;\r\n";
        QCOMPARE(xArquivo.readAll(), xEsperado);

        // The log names the report and has a line per step.
        LiberaLog();
        QVERIFY(TLogArquivo::AguardaEscritores());
        QString xLog;
        // Every file in the log folder is joined, because the checked lines may land in any of
        // them.
        for (const QFileInfo& xLinhas : QDir(vPastaLog.path()).entryInfoList(QDir::Files)) {
            QFile xArquivoLog(xLinhas.filePath());
            QVERIFY(xArquivoLog.open(QIODevice::ReadOnly));
            xLog += QString::fromLatin1(xArquivoLog.readAll());
        }
        // The class tag is padded to 32 columns inside the brackets. The counts match branch A's
        // report row, with the duplicate counted once as "repetida".
        QVERIFY2(xLog.contains("[" + QStringLiteral("TRelatorioDownload").leftJustified(32) + "] Passo " + CNPJ_A +
                               " NF_E PRODUÇÃO: 7 nota(s), 1 cancelamento(s), 2 número(s) faltante(s), 0 nota(s) "
                               "sem número inteiro, 1 repetida(s); concluído\r\n"),
                 qPrintable(xLog));
        QVERIFY(xLog.contains("Passo " + CNPJ_B +
                              " NF_E PRODUÇÃO: 100 nota(s), 0 cancelamento(s), 0 número(s) faltante(s), 0 nota(s) "
                              "sem número inteiro, 0 repetida(s); interrompido\r\n"));
        // The log line naming the report uses the same native separators as the summary.
        QVERIFY(xLog.contains("Relatório do download gravado em \"" + QDir::toNativeSeparators(xRelatorio) +
                              "\"\r\n"));
    }
};

TARNWICK_APP_TEST_MAIN(TestRelatorioJanela)
#include "download_tst_Relatorio.moc"
