// Whole download runs against the local stand-in of the notes service, driven through a recording view.

#include "download/archive/LeitorZip.h"
#include "download/run/DownloadRun.h"
#include "download/client/ServiceRecepcaoNF.h"
#include "download/run/EntradasEsperadas.h"
#include "download/run/RelatorioNaPasta.h"
#include "download/run/VisaoFalsa.h"
#include "log/LogArquivo.h"
#include "support/NotesService.h"
#include "util/Exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace {

// Served by vServico, which is started with three notes per branch for both CNPJ_A and CNPJ_B, so
// every step for either fits in one page.
const QString CNPJ_A = QStringLiteral("11111111000111");
const QString CNPJ_B = QStringLiteral("22222222000122");
const QString CNPJ_C = QStringLiteral("33333333000133"); // 250 notes of every type and environment
// Not among either service's CNPJs, so each query for it is expected to come back empty and the
// run to end with the NADA dialog.
const QString CNPJ_SEM_NOTAS = QStringLiteral("99999999000199");

// Opening of the completion summary. The tests append one "<label>: <native path>\r\n" line per
// archive, in step order, and then LinhaRelatorio for the report.
const QString FINALIZADO = QStringLiteral("Download de XMLs finalizado.\r\n\r\nCaminho dos arquivos: \r\n");
const QString INTERROMPIDO =
    QStringLiteral("Download de XMLs interrompido.\r\n\r\nCaminho dos arquivos: \r\n");
// The only dialog expected when no step produced an archive. This holds both when the service
// found nothing and when it failed.
const QString NADA = QStringLiteral("Nenhuma nota encontrada para os filtros informados.");
// Prefix of the message Executa returns when the run raises. FalhaDoServico expects the failing
// step's own message, with its own "Motivo: ", right after it.
const QString FALHA_RUN = QStringLiteral("Falha ao realizar download de notas. Motivo: ");

// Channel-0 status texts, one per step, in the run's order: NF-e, NFC-e, NFS-e, each production
// before homologation. The five boxes are the three types and then the two environments. For
// example, {true, false, true, true, false} selects steps 0 and 4.
const QStringList STATUS_PASSOS{"Processando NF_E(s) PRODUÇÃO",  "Processando NF_E(s) HOMOLOGAÇÃO",
                                "Processando NFC_E(s) PRODUÇÃO", "Processando NFC_E(s) HOMOLOGAÇÃO",
                                "Processando NFS_E(s) PRODUÇÃO", "Processando NFS_E(s) HOMOLOAÇÃO"};

// Sets only the tick ("S" or "N") and the CNPJ; every other branch field keeps its default.
TFilial Filial(const QString& pCnpj, bool pTicada)
{
    TFilial xFilial;
    xFilial.CHECKED = pTicada ? QStringLiteral("S") : QStringLiteral("N");
    xFilial.CGC = pCnpj;
    return xFilial;
}

} // namespace

// Both services live for the whole case, and tests compare only the requests logged after a count
// taken before their run. The folder is emptied by init and the view is rebuilt by Prepara, so
// each slot starts clean.
class TestDownloadRun : public QObject
{
    Q_OBJECT

    TNotesService vServico{
        {"--cnpj", CNPJ_A + "," + CNPJ_B, "--per-branch", "3", "--cancelled", "34", "--xml-size", "600"}};
    // Used only for paging and stop tests: 250 notes of every type and environment for CNPJ_C,
    // more than one page of 100.
    TNotesService vServico250{{"--cnpj", CNPJ_C, "--per-branch", "250", "--xml-size", "400"}};
    QTemporaryDir vPasta;
    TVisaoFalsa vVisao;

    // Replaces the whole view, so events, dialogs, flags and any AoProcessarEventos callback from
    // an earlier slot are dropped. Callers set callbacks and overrides after calling it.
    void Prepara(const TListaFiliais& pFiliais, TCaixasDownload pCaixas)
    {
        vVisao = TVisaoFalsa();
        vVisao.vFiliais = pFiliais;
        vVisao.vCaixas = pCaixas;
        vVisao.vPasta = vPasta.path();
    }
    // Runs it; the failure it raised, empty when none.
    QString Executa()
    {
        try {
            // Only Exception is turned into a message; any other exception escapes the slot and
            // fails it.
            TDownloadRun(vVisao).Executa();
        } catch (const Exception& E) {
            return E.Message();
        }
        return QString();
    }
    QString Zip(const QString& pCnpj, const QString& pTipo, const QString& pAmbiente,
                const QString& pNumero = {})
    {
        // pNumero is the collision suffix. For example, Zip(CNPJ_A, "NF_E", "PRODUCAO", " (1)")
        // gives "<folder>/download_xmls_11111111000111_NF_E_PRODUCAO (1).zip".
        return vPasta.filePath("download_xmls_" + pCnpj + "_" + pTipo + "_" + pAmbiente + pNumero + ".zip");
    }
    // Hidden files are listed too, so a leftover hidden archive would change the counts.
    QStringList Arquivos() const { return QDir(vPasta.path()).entryList(QDir::Files | QDir::Hidden); }
    // The requests a server received, each as its query keys.
    static QList<QUrlQuery> Consultas(const TNotesService& pServico)
    {
        QList<QUrlQuery> xConsultas;
        for (const QString& xLinha : pServico.LinhasRecebidas()) {
            // Each line is read as "<method> <target> ...", and the query is what follows '?' in
            // the target. For example, "GET /x?cnpj=1&page=0 HTTP/1.1" gives "cnpj=1&page=0".
            const QString xAlvo = xLinha.section(' ', 1, 1);
            xConsultas << QUrlQuery(xAlvo.section('?', 1));
        }
        return xConsultas;
    }
    static QStringList Resumo(const QList<QUrlQuery>& pConsultas)
    {
        QStringList xResumo;
        // Each request becomes "cnpj tipoNFe tipoAmbiente page". The cnpj is fully decoded, so a
        // punctuated CNPJ compares as typed, with its '/' included.
        for (const QUrlQuery& q : pConsultas)
            xResumo << q.queryItemValue("cnpj", QUrl::FullyDecoded) + " " + q.queryItemValue("tipoNFe") +
                           " " + q.queryItemValue("tipoAmbiente") + " " + q.queryItemValue("page");
        return xResumo;
    }
    void ComparaZip(const QString& pCaminho, const QVector<TEsperado>& pEsperado)
    {
        QString xErro;
        const QVector<TEntradaZip> xEntradas = LeZip(pCaminho, &xErro);
        QVERIFY2(xErro.isEmpty(), qPrintable(pCaminho + ": " + xErro));
        QCOMPARE(xEntradas.size(), pEsperado.size());
        for (int i = 0; i < xEntradas.size(); ++i) {
            QCOMPARE(xEntradas[i].Nome, pEsperado[i].Nome);
            QCOMPARE(xEntradas[i].Dados, pEsperado[i].Dados);
            // Method 8 is deflate in the zip format: every entry must be compressed, not stored.
            QCOMPARE(xEntradas[i].Metodo, 8);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(vServico.Iniciar(), qPrintable(vServico.Erro()));
        QVERIFY2(vServico250.Iniciar(), qPrintable(vServico250.Erro()));
    }
    void init()
    {
        QVERIFY(vPasta.isValid());
        QDir xPasta(vPasta.path());
        // Removes files, hidden files and subfolders alike, and the QVERIFY fails the slot if
        // anything stays.
        for (const QString& xNome :
             xPasta.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            QVERIFY(QFileInfo(xPasta.filePath(xNome)).isDir()
                        ? QDir(xPasta.filePath(xNome)).removeRecursively()
                        : xPasta.remove(xNome));
        // Slots that point the client at another server (TresPaginas, InterrompePagina0,
        // FalhaDoServico) are set back to the main service here.
        TRecepcaoNF::get().SetUrlBase(vServico.UrlBase());
    }

    // One ticked branch (a second one unticked), NF-e and NFC-e, production only.
    void UmaFilialDoisTipos()
    {
        Prepara({Filial(CNPJ_A, true), Filial(CNPJ_B, false)}, {true, true, false, true, false});
        // The service is shared by every slot, so only the requests after this count belong to
        // this run.
        const int xAntes = vServico.LinhasRecebidas().size();
        QCOMPARE(Executa(), QString());

        const QString xNFe = Zip(CNPJ_A, "NF_E", "PRODUCAO");
        const QString xNFCe = Zip(CNPJ_A, "NFC_E", "PRODUCAO");
        QCOMPARE(vVisao.Dialogos(),
                 QStringList{"info:" + FINALIZADO + "NF-e: " + QDir::toNativeSeparators(xNFe) + "\r\nNFC-e: " + QDir::toNativeSeparators(xNFCe) + "\r\n" + LinhaRelatorio(vPasta.path())});
        // Only the two production steps of the ticked types run: indexes 0 (NF-e) and 2 (NFC-e).
        QCOMPARE(vVisao.Com("status0:"), (QStringList{STATUS_PASSOS[0], STATUS_PASSOS[2]}));
        QCOMPARE(vVisao.Com("status1:").mid(0, 4),
                 (QStringList{"Realizando o download da(s) NF_E(s)", "Download da(s) NF_E(s) finalizado",
                              "Realizando a compressão da(s) NF_E(s)",
                              "Compressão do(s) XML(s) da(s) NF_E(s) finalizada"}));
        // The frame of a run: hourglass, checks, inputs off, folder ... summary, clearing, inputs on.
        QCOMPARE(vVisao.vEventos.mid(0, 5),
                 (QStringList{"cursor:1", "valida", "enable:0", "pasta", "linha:0"}));
        // The last seven events must frame the summary: classic mode on, the dialog, classic mode
        // off, clearing, cursor back, inputs on and event processing.
        const QStringList xFim = vVisao.vEventos.mid(vVisao.vEventos.size() - 7);
        QCOMPARE(xFim.size(), 7);
        QCOMPARE(xFim[0], QStringLiteral("classico:1"));
        QVERIFY(xFim[1].startsWith("info:"));
        QCOMPARE(xFim.mid(2), (QStringList{"classico:0", "limpa", "cursor:0", "enable:1", "eventos"}));
        QVERIFY(!vVisao.vEstado.vProcessando);
        QCOMPARE(vVisao.vEstado.vCaminhoPasta, vPasta.path());

        // One request per step. Three notes fit in page 0, and the unticked CNPJ_B is never asked
        // for.
        QCOMPARE(Resumo(Consultas(vServico).mid(xAntes)),
                 (QStringList{CNPJ_A + " NF_E PRODUCAO 0", CNPJ_A + " NFC_E PRODUCAO 0"}));
        QCOMPARE(SemRelatorio(Arquivos()).size(), 2);
        const QVector<TEsperado> xEsperado = EntradasDoServico(CNPJ_A, "NF_E", "PRODUCAO");
        // More than three entries because the cancellations come in addition to the three notes.
        QVERIFY(xEsperado.size() > 3); // a cancellation among them
        ComparaZip(xNFe, xEsperado);
        ComparaZip(xNFCe, EntradasDoServico(CNPJ_A, "NFC_E", "PRODUCAO"));
        // ç and ã of the service's XML, as UTF-8, no byte-order mark.
        const QByteArray xXml = LeZip(xNFe)[0].Dados;
        // The literal is split because "\xA7as" would be read as one longer hex escape, since 'a'
        // is a hex digit.
        QVERIFY(xXml.contains("Pe\xC3\xA7"
                              "as S\xC3\xA3o"));
        // Starting straight with "<?xml" shows that no byte-order mark precedes the declaration.
        QVERIFY(xXml.startsWith("<?xml"));
    }

    // Two ticked branches, every box: twelve steps, branch after branch, each in the order 1 to 6.
    void DuasFiliaisTodasCaixas()
    {
        Prepara({Filial(CNPJ_A, true), Filial(CNPJ_B, true)}, {true, true, true, true, true});
        const int xAntes = vServico.LinhasRecebidas().size();
        QCOMPARE(Executa(), QString());
        // Two branches times six steps: the six texts twice, with all of branch A's steps before
        // B's.
        QCOMPARE(vVisao.Com("status0:"), STATUS_PASSOS + STATUS_PASSOS);

        const QStringList TIPOS{"NF_E", "NF_E", "NFC_E", "NFC_E", "NFS_E", "NFS_E"};
        const QStringList AMBIENTES{"PRODUCAO",    "HOMOLOGACAO", "PRODUCAO",
                                    "HOMOLOGACAO", "PRODUCAO",    "HOMOLOGACAO"};
        const QStringList ROTULOS{"NF-e: ", "NF-e: ", "NFC-e: ", "NFC-e: ", "NFS-e: ", "NFS-e: "};
        QString xResumo = FINALIZADO;
        QStringList xConsultas;
        for (const QString& xCnpj : {CNPJ_A, CNPJ_B})
            for (int i = 0; i < 6; ++i) {
                // Each step adds one summary line and one page-0 request, built in the same order
                // the run is expected to use.
                xResumo += ROTULOS[i] + QDir::toNativeSeparators(Zip(xCnpj, TIPOS[i], AMBIENTES[i])) + "\r\n";
                xConsultas << xCnpj + " " + TIPOS[i] + " " + AMBIENTES[i] + " 0";
            }
        QCOMPARE(vVisao.Dialogos(), QStringList{"info:" + xResumo + LinhaRelatorio(vPasta.path())});
        QCOMPARE(Resumo(Consultas(vServico).mid(xAntes)), xConsultas);
        QCOMPARE(SemRelatorio(Arquivos()).size(), 12);
        // Spot check of the very last step's archive; the other eleven are only counted.
        ComparaZip(Zip(CNPJ_B, "NFS_E", "HOMOLOGACAO"), EntradasDoServico(CNPJ_B, "NFS_E", "HOMOLOGACAO"));
    }

    void NadaEncontrado()
    {
        Prepara({Filial(CNPJ_SEM_NOTAS, true)}, {true, false, false, true, true});
        QCOMPARE(Executa(), QString());
        // With no archive, the summary is NADA alone, with no folder line and no report line.
        QCOMPARE(vVisao.Dialogos(), QStringList{"info:" + NADA});
        // The classic-mode pair that frames a summary with archives is never sent here, but the
        // clearing still happens.
        QVERIFY(!vVisao.vEventos.contains("classico:1"));
        QVERIFY(vVisao.vEventos.contains("limpa"));
        QCOMPARE(Arquivos(), QStringList());
        // The channel-1 status left at the end shows that the download step still began, even
        // though nothing came back.
        QCOMPARE(vVisao.vStatus[1], QStringLiteral("Realizando o download da(s) NF_E(s)"));
    }

    // 250 notes at 100 a page: pages 0, 1 and 2, the notes in the service's order, the gauge at 3 of 3.
    void TresPaginas()
    {
        TRecepcaoNF::get().SetUrlBase(vServico250.UrlBase());
        Prepara({Filial(CNPJ_C, true)}, {true, false, false, true, false});
        const int xAntes = vServico250.LinhasRecebidas().size();
        QCOMPARE(Executa(), QString());
        const QList<QUrlQuery> xConsultas = Consultas(vServico250).mid(xAntes);
        QCOMPARE(Resumo(xConsultas), (QStringList{CNPJ_C + " NF_E PRODUCAO 0", CNPJ_C + " NF_E PRODUCAO 1",
                                                  CNPJ_C + " NF_E PRODUCAO 2"}));
        // Pages of 100: 250 notes need ceil(250 / 100) = 3 pages, numbered 0, 1 and 2.
        QCOMPARE(xConsultas[0].queryItemValue("size"), QStringLiteral("100"));
        // Gauge during the fetch: maximum 3, then 1, 2, 3.
        const QStringList xGauge = vVisao.vEventos.filter(QRegularExpression("^gauge"));
        // gaugeMax is sent again with each position. Only the first seven gauge events are
        // checked, which cover the fetch of the three pages.
        QCOMPARE(xGauge.mid(0, 7), (QStringList{"gauge:0", "gaugeMax:3", "gauge:1", "gaugeMax:3", "gauge:2",
                                                "gaugeMax:3", "gauge:3"}));
        const QVector<TEsperado> xEsperado = EntradasDoServico(CNPJ_C, "NF_E", "PRODUCAO");
        int xAutorizadas = 0;
        for (const TEsperado& e : xEsperado)
            xAutorizadas += e.Nome.contains("_AUT_");
        // Counting "_AUT_" names separates the 250 notes from any cancellation entries in the same
        // archive.
        QCOMPARE(xAutorizadas, 250);
        ComparaZip(Zip(CNPJ_C, "NF_E", "PRODUCAO"), xEsperado);
        // A second, independent reading of the archive must report no error and the same number of
        // entries.
        QCOMPARE(VerificaZipExterno(Zip(CNPJ_C, "NF_E", "PRODUCAO"), xEsperado.size()), QString());
    }

    // Stop asked as page 0 is asked for: its 100 notes are packed, nothing else is asked for. (The next
    // page is asked for as soon as a page has come, so a stop asked once page 0 is in lets page 1, then
    // in flight, come and be packed too: see tst_download_run_fluxo.)
    void InterrompePagina0()
    {
        TRecepcaoNF::get().SetUrlBase(vServico250.UrlBase());
        Prepara({Filial(CNPJ_C, true)}, {true, true, false, true, false});
        // The callback runs at each event pass. It asks for the stop while the gauge is still at 0
        // and the download status is set, that is, while page 0 is in flight.
        vVisao.AoProcessarEventos = [](TVisaoFalsa& v) {
            if (v.vGauge == 0 && v.vStatus[1].startsWith("Realizando o download"))
                v.vEstado.vInterromper = true;
        };
        const int xAntes = vServico250.LinhasRecebidas().size();
        QCOMPARE(Executa(), QString());
        QCOMPARE(Resumo(Consultas(vServico250).mid(xAntes)), QStringList{CNPJ_C + " NF_E PRODUCAO 0"});
        const QString xZip = Zip(CNPJ_C, "NF_E", "PRODUCAO");
        QCOMPARE(vVisao.Dialogos(), QStringList{"info:" + INTERROMPIDO + "NF-e: " + QDir::toNativeSeparators(xZip) + "\r\n" + LinhaRelatorio(vPasta.path())});
        QVERIFY(vVisao.Com("status1:").contains("Download da(s) NF_E(s) interrompido pelo usuário"));
        QVERIFY(vVisao.Com("status1:")
                    .contains("Download interrompido pelo usuário... Realizando a compressão da(s) NF_E(s) "
                              "que foram baixadas"));
        // The archive must hold only what came with page 0, packed even though the run was
        // stopped.
        ComparaZip(xZip, EntradasDoServico(CNPJ_C, "NF_E", "PRODUCAO", 1));
        QCOMPARE(vVisao.Com("status0:"), QStringList{STATUS_PASSOS[0]});
        // The run neither clears the flag on the way out nor on the stop.
        QVERIFY(vVisao.vEstado.vInterromper); // kept until the next run
    }

    // Stop asked during step 6 of the first branch: that step ends, the next branch is not started.
    void InterrompePasso6()
    {
        Prepara({Filial(CNPJ_A, true), Filial(CNPJ_B, true)}, {true, true, true, true, true});
        vVisao.AoProcessarEventos = [](TVisaoFalsa& v) {
            // Setting the stop on the sixth step's text lets that step finish and keeps branch B
            // from starting.
            if (v.vStatus[0] == STATUS_PASSOS[5])
                v.vEstado.vInterromper = true;
        };
        const int xAntes = vServico.LinhasRecebidas().size();
        QCOMPARE(Executa(), QString());
        QCOMPARE(vVisao.Com("status0:"), STATUS_PASSOS);
        for (const QString& xConsulta : Resumo(Consultas(vServico).mid(xAntes)))
            QVERIFY2(xConsulta.startsWith(CNPJ_A), qPrintable(xConsulta));
        // Six archives, all for branch A, one per step.
        QCOMPARE(SemRelatorio(Arquivos()).size(), 6);
        const QStringList xDialogos = vVisao.Dialogos();
        QCOMPARE(xDialogos.size(), 1);
        QVERIFY(xDialogos[0].startsWith("info:" + INTERROMPIDO + "NF-e: "));
        QVERIFY(xDialogos[0].endsWith("NFS-e: " + QDir::toNativeSeparators(Zip(CNPJ_A, "NFS_E", "HOMOLOGACAO")) + "\r\n" +
                                      LinhaRelatorio(vPasta.path())));
    }

    void InterrompeSemArquivo()
    {
        Prepara({Filial(CNPJ_SEM_NOTAS, true), Filial(CNPJ_A, true)}, {true, false, false, true, true});
        // The stop is asked as soon as processing starts, so only the first step, for the branch
        // without notes, runs. With no archive made, the dialog is the dedicated
        // interrupted-with-nothing message.
        vVisao.AoProcessarEventos = [](TVisaoFalsa& v) { v.vEstado.vInterromper = v.vEstado.vProcessando; };
        QCOMPARE(Executa(), QString());
        QCOMPARE(vVisao.Dialogos(), QStringList{"info:Processo interrompido... Nenhuma nota encontrada."});
        QCOMPARE(vVisao.Com("status0:"), QStringList{STATUS_PASSOS[0]});
        QCOMPARE(Arquivos(), QStringList());
    }

    // The service fails: the completion dialog first, then the run's failure.
    void FalhaDoServico_data()
    {
        QTest::addColumn<QString>("falha");
        // Only the HTML row pins the whole tail; the other rows only need some reason after the
        // prefix.
        QTest::addColumn<QString>("motivo"); // end of the message; empty: any
        QTest::newRow("unreachable") << "unreachable"
                                     << "";
        QTest::newRow("503") << "503"
                             << "";
        QTest::newRow("HTML body") << "404:html"
                                   << "The input value is not a valid Object";
    }
    void FalhaDoServico()
    {
        QFETCH(QString, falha);
        QFETCH(QString, motivo);
        // Port 1 on loopback is expected to have no listener, so the connection itself fails. The
        // other rows get the service's injected failure.
        TRecepcaoNF::get().SetUrlBase(falha == "unreachable" ? QStringLiteral("http://127.0.0.1:1/RecepcaoNF")
                                                             : vServico.UrlBaseComFalha(falha));
        Prepara({Filial(CNPJ_A, true), Filial(CNPJ_B, true)}, {true, true, false, true, false});
        const QString xFalha = Executa();
        const QString xInicio = FALHA_RUN + "Falha ao realizar download da(s) NF_E(s). Motivo: ";
        QVERIFY2(xFalha.startsWith(xInicio) && xFalha.size() > xInicio.size(), qPrintable(xFalha));
        if (!motivo.isEmpty())
            QCOMPARE(xFalha, xInicio + motivo);
        // NADA is shown before the failure leaves Executa, so the dialog comes first and the
        // exception second.
        QCOMPARE(vVisao.Dialogos(), QStringList{"info:" + NADA});
        QCOMPARE(vVisao.Com("status0:"), QStringList{STATUS_PASSOS[0]});
        // A failed run still ends with clearing, cursor, inputs and events, but without the
        // classic-mode pair.
        QCOMPARE(vVisao.vEventos.mid(vVisao.vEventos.size() - 4),
                 (QStringList{"limpa", "cursor:0", "enable:1", "eventos"}));
        QVERIFY(!vVisao.vEstado.vProcessando);
        QCOMPARE(Arquivos(), QStringList());
    }

    // Archives of earlier runs stay: the new one takes the first free numbered name.
    void Colisoes()
    {
        // The base name and " (1)" are taken before the run, so the first free name is " (2)".
        for (const QString& xNumero : {QString(), QStringLiteral(" (1)")}) {
            QFile xArquivo(Zip(CNPJ_A, "NF_E", "PRODUCAO", xNumero));
            QVERIFY(xArquivo.open(QIODevice::WriteOnly));
            xArquivo.write("earlier run");
        }
        Prepara({Filial(CNPJ_A, true)}, {true, false, false, true, false});
        QCOMPARE(Executa(), QString());
        const QString xZip = Zip(CNPJ_A, "NF_E", "PRODUCAO", " (2)");
        QCOMPARE(vVisao.Dialogos(), QStringList{"info:" + FINALIZADO + "NF-e: " + QDir::toNativeSeparators(xZip) + "\r\n" + LinhaRelatorio(vPasta.path())});
        ComparaZip(xZip, EntradasDoServico(CNPJ_A, "NF_E", "PRODUCAO"));
        QFile xAnterior(Zip(CNPJ_A, "NF_E", "PRODUCAO"));
        QVERIFY(xAnterior.open(QIODevice::ReadOnly));
        // The earlier archive keeps its bytes; publishing never overwrites a name already taken.
        QCOMPARE(xAnterior.readAll(), QByteArray("earlier run"));
    }

    // A punctuated CNPJ is sent as held, and its archive lands in the chosen folder.
    void CnpjPontuado()
    {
        Prepara({Filial("11.111.111/0001-11", true)}, {true, false, false, true, false});
        const int xAntes = vServico.LinhasRecebidas().size();
        QCOMPARE(Executa(), QString());
        QCOMPARE(Resumo(Consultas(vServico).mid(xAntes)), QStringList{"11.111.111/0001-11 NF_E PRODUCAO 0"});
        // In the file name the '/' becomes '_' while the dots and dash stay: "11.111.111/0001-11"
        // gives "download_xmls_11.111.111_0001-11_NF_E_PRODUCAO.zip".
        const QString xZip = vPasta.filePath("download_xmls_11.111.111_0001-11_NF_E_PRODUCAO.zip");
        QCOMPARE(vVisao.Dialogos(), QStringList{"info:" + FINALIZADO + "NF-e: " + QDir::toNativeSeparators(xZip) + "\r\n" + LinhaRelatorio(vPasta.path())});
        // The service answers the punctuated CNPJ with CNPJ_A's notes.
        ComparaZip(xZip, EntradasDoServico(CNPJ_A, "NF_E", "PRODUCAO"));
    }

    // A folder where nothing can be created (root included): each step reports it, the run goes on.
    void PastaSemEscrita()
    {
        QFile xArquivo(vPasta.filePath("a-file"));
        QVERIFY(xArquivo.open(QIODevice::WriteOnly));
        xArquivo.close();
        Prepara({Filial(CNPJ_A, true)}, {true, false, false, true, true});
        // The parent of the chosen folder is a regular file, so nothing can be created beneath it.
        vVisao.vPasta = vPasta.filePath("a-file/xmls");
        QCOMPARE(Executa(), QString());
        const QStringList xDialogos = vVisao.Dialogos();
        // One error per step (NF-e production, then homologation), and the run goes on to the NADA
        // summary.
        QCOMPARE(xDialogos.size(), 3);
        QVERIFY(xDialogos[0].startsWith("erro:Falha ao tentar criar o arquivo .zip. Motivo: "));
        QVERIFY(xDialogos[1].startsWith("erro:Falha ao tentar criar o arquivo .zip. Motivo: "));
        QCOMPARE(xDialogos[2], "info:" + NADA);
        QCOMPARE(vVisao.Com("status0:"), STATUS_PASSOS.mid(0, 2));
    }

    // Endings before the branch walk: no summary, no clearing, the inputs and cursor given back.
    void SemCaminhada_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("eventos");
        QTest::addColumn<QString>("falha");
        QTest::newRow("checks fail") << "valida"
                                     << QStringList{"cursor:1", "valida", "cursor:0", "enable:1", "eventos"}
                                     << "";
        QTest::newRow("checks raise")
            << "raise" << QStringList{"cursor:1", "valida", "cursor:0", "enable:1", "eventos"}
            << "Falha ao validar campos. Motivo: x";
        QTest::newRow("no folder")
            << "pasta"
            << QStringList{"cursor:1", "valida",   "enable:0", "pasta", "alerta:Selecione uma pasta.",
                           "cursor:0", "enable:1", "eventos"}
            << "";
    }
    void SemCaminhada()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, eventos);
        QFETCH(QString, falha);
        Prepara({Filial(CNPJ_A, true)}, {true, true, true, true, true});
        // Makes the view's checks fail without raising; the "raise" row raises through
        // vValidaFalha instead.
        vVisao.vValida = caso != "valida";
        if (caso == "raise")
            vVisao.vValidaFalha = [] { throw Exception("Falha ao validar campos. Motivo: x"); };
        if (caso == "pasta")
            vVisao.vPasta = "   ";
        vVisao.vEstado.vInterromper = true; // an old answer: only a branch walk clears it
        QCOMPARE(Executa(), falha);
        // In the two check rows there is no "enable:0": the inputs are turned off only after the
        // checks pass.
        QCOMPARE(vVisao.vEventos, eventos);
        QVERIFY(vVisao.vEstado.vInterromper);
        QVERIFY(!vVisao.vEstado.vProcessando);
    }

    // The log and its folder come with the first line: a click that ends in a check's message logs
    // nothing and leaves no folder, not even once the log is released at the program's end; a download
    // logs its requests.
    void PastaDoLog_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("comLog");
        QTest::newRow("checks fail") << "valida" << false;
        QTest::newRow("no folder") << "pasta" << false;
        QTest::newRow("download") << "" << true;
    }
    void PastaDoLog()
    {
        QFETCH(QString, caso);
        QFETCH(bool, comLog);
        QTemporaryDir xPrograma;
        QVERIFY(xPrograma.isValid());
        const QString xPastaLog = xPrograma.filePath("log");
        LiberaLog(); // what earlier cases logged
        // Points the log at a folder not yet created; the guard restores the default so later
        // slots don't log into this one.
        TLogArquivo::DefinePastaLog(xPastaLog);
        const auto xRestaura = qScopeGuard([] {
            LiberaLog();
            TLogArquivo::DefinePastaLog({});
        });
        Prepara({Filial(CNPJ_A, true)}, {true, false, false, true, false});
        vVisao.vValida = caso != "valida";
        if (caso == "pasta")
            vVisao.vPasta = "";
        QCOMPARE(Executa(), QString());
        // The folder exists right after the run only if something was logged, so the two
        // check-ending rows must leave none.
        QCOMPARE(QFileInfo(xPastaLog).isDir(), comLog);
        LiberaLog();
        // Waits for pending writes, so the file and its final line exist before they are read.
        QVERIFY(TLogArquivo::AguardaEscritores());
        QCOMPARE(QFileInfo::exists(xPastaLog), comLog);
        if (!comLog)
            return;
        const QStringList xArquivos = QDir(xPastaLog).entryList(QDir::Files);
        QCOMPARE(xArquivos.size(), 1);
        QFile xLog(xPastaLog + "/" + xArquivos.first());
        QVERIFY(xLog.open(QIODevice::ReadOnly));
        const QByteArray xLinhas = xLog.readAll();
        // The client's requests appear in the log under its class name.
        QVERIFY(xLinhas.contains("[TRecepcaoNF"));
        QVERIFY(xLinhas.contains("**** Log finalizado ****"));
    }
};

// Runs under QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(TestDownloadRun)
#include "tst_Download.moc"
