#pragma once

#include "download/archive/ZipEmCurso.h"
#include "download/client/ServiceRetentativas.h"
#include "download/run/DownloadRun.h"
#include "download/run/Lacunas.h"
#include "download/run/Tarefa.h"

#include <deque>
#include <optional>

// The pages the fetch worker has received, read, that the run has not taken yet, in order.
struct TPaginaBuscada
{
    std::unique_ptr<TRecepcaoNFAPIResponse> Pagina;
    TFimConsulta Fim = TFimConsulta::Falha;
    std::exception_ptr Falha; // what the query raised
};

// What one download step shares between the run (GUI thread) and its three workers: the fetch loop,
// the reading of each page the fetch received, and the deflating of the last page into the step's
// archive. The fetch worker asks for page N + 1 once the last page read says it exists: page N while
// it reads, page N - 1 before that, so that page N is read while N + 1 comes (a page that then says it
// was the last makes the one asked after it dropped unseen). It waits while PAGINAS_NA_FILA pages wait
// for the run. The compression worker's results are read by the run after it joined it.
struct TDownloadRun::TPasso
{
    static constexpr size_t PAGINAS_NA_FILA = 2;

    // However the step ends, its fetch worker asks for nothing more and is joined before the rest goes.
    TPasso() = default;
    ~TPasso()
    {
        Controle->Aborta();
        Busca.Junta();
    }
    TPasso(const TPasso&) = delete;
    TPasso& operator=(const TPasso&) = delete;

    QString Pasta, Cnpj, TipoNFe, TipoAmbiente;
    std::shared_ptr<TControleConsulta> Controle = std::make_shared<TControleConsulta>();

    // The step's archive: created at the first page that reports notes; none when it could not be.
    std::unique_ptr<TZipEmCurso> Zip;
    std::optional<QString> FalhaCriacao; // why it could not be created
    bool FalhaEscrita = false;           // an entry, the end of the archive or its publication failed
    std::optional<QString> FalhaPublicacao; // why the finished archive could not be named (it was kept)
    QString Publicado;                   // the archive's path once published
    qint64 NotasRecebidas = 0;

    // What the report says of the step. Written by the compression worker as each note goes into the
    // archive; read by the run once it has joined the worker.
    TLacunas Numeros;
    qint64 Cancelamentos = 0;
    qint64 NumeradasNFSe = 0; // numbers taken from numeroNFSe
    bool Interrompido = false; // the stop came before the step's last page
    QString MotivoFalha;       // what the user was told when the step's archive could not be written

    // Between the fetch worker, the reading worker and the run.
    std::mutex Trava;
    std::condition_variable Sinal;
    std::deque<TPaginaBuscada> Fila; // pages read, in order
    int Pedidas = 0;                 // pages asked for so far
    int Lidas = 0;                   // pages read so far (each one's item went to Fila)
    qint32 PaginasDaUltimaLida = 0;  // what the last page read says the query has
    bool UltimaLida = false;         // a page read says none follows it, or could not be read
    bool BuscaAcabou = false;        // nothing more goes to Fila

    // Last, so that they are joined before anything they use goes away; the fetch worker starts the
    // reading worker's work, so it goes first.
    TTarefa Compressao;
    TTarefa Leitura;
    TTarefa Busca;
};
