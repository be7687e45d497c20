#pragma once

// What the end-to-end tests of the Windows program share (Linux build only): the Windows build's files
// named by the environment, and the scene they drive the program in: a private Firebird server of the
// build machine holding the company's database, the stand-in of the notes service on the program's
// fixed port, a private X display and a Wine prefix of the test's own, all in one temporary folder and
// all stopped at the end.
#include "support/BancoTeste.h"
#include "support/NotesService.h"
#include "support/Wine.h"

#include <QProcess>
#include <QTemporaryDir>
#include <memory>

// A file or folder of the Windows build, named by an environment variable (scripts/windows/build.sh
// sets them): absent when the variable is unset (the test is then skipped), else its path and, when
// nothing is there, why the test fails.
struct TEntradaWindows
{
    bool Definida = false;
    QString Caminho;
    QString Erro; // empty when the file (or folder) is there
};
TEntradaWindows EntradaWindows(const char* pVariavel, bool pPasta = false);

class TCenarioWine
{
public:
    static constexpr quint16 PORTA_SERVICO = 2020; // the program's fixed port of the notes service

    // pTeste names the screenshots a failure leaves in the working directory ("<pTeste>-<function>.png").
    explicit TCenarioWine(QString pTeste);
    ~TCenarioWine(); // Encerra()
    TCenarioWine(const TCenarioWine&) = delete;
    TCenarioWine& operator=(const TCenarioWine&) = delete;

    // pNome in the scene's temporary folder.
    QString Arquivo(const QString& pNome) const { return vTemp.filePath(pNome); }

    // Each step returns empty when done, else what went wrong.
    // The company's server, its files in Arquivo("firebird"), SYSDBA's password pSenha; then the database
    // pArquivo (made with its folder) with table Filiais of pFiliais, reached as CaminhoBanco().
    QString IniciaFirebird(const QString& pSenha, const QString& pArquivo,
                           const QList<BancoTeste::TLinha>& pFiliais);
    // The stand-in of the notes service with pArgumentos, on PORTA_SERVICO.
    QString IniciaServico(const QStringList& pArgumentos);
    // The display (1280x1024: the window at 200 % fits) and the Wine prefix Arquivo("wine").
    QString IniciaWine();

    QString CaminhoBanco() const { return vCaminhoBanco; } // "127.0.0.1/<port>:<path>"
    TNotesService& Servico() const { return *vServico; }
    TXvfb& Xvfb() const { return *vXvfb; }
    QString Prefixo() const { return vPrefixo; }
    // A Windows program's environment in the prefix, on the display.
    QProcessEnvironment Ambiente() const { return AmbienteWine(*vXvfb, vPrefixo); }

    // In a test's cleanup(): when the function failed, a picture of the screen, and pPrograma (when
    // given) stopped with every process of the prefix, so that it holds nothing of the cases after it.
    void DepoisDaFalha(QProcess* pPrograma = nullptr);
    // pPrograma stopped, the prefix's processes, the server, the stand-in and the display.
    void Encerra(QProcess& pPrograma);
    void Encerra();

private:
    QString vTeste;
    QTemporaryDir vTemp;
    QString vPastaServidor;
    QString vCaminhoBanco;
    QString vPrefixo;
    std::unique_ptr<TNotesService> vServico;
    std::unique_ptr<TXvfb> vXvfb;
};
