// A bare RapidJSON SAX pass that does nothing with the values. Built once per flag set (NUA_NOME,
// NUA_FLAGS) as a translation unit of its own, as the model's reader is, so that no flag set changes
// how the compiler inlines another.
#include "download/model/ModelLeitorJson.h"

#include <rapidjson/reader.h>

#ifdef NUA_IN_SITU
// In place, as the model reads: over a copy of the text made first (pCopia, as long as pTexto and its
// '\0'), which the copy's time is part of.
#include <cstring>

bool NUA_NOME(const char* pTexto, std::size_t pTamanho, char* pCopia)
{
    std::memcpy(pCopia, pTexto, pTamanho + 1);
    rapidjson::BaseReaderHandler<> xNada;
    rapidjson::InsituStringStream xEntrada(pCopia);
    rapidjson::Reader xLeitor;
    return !xLeitor.Parse<(NUA_FLAGS)>(xEntrada, xNada).IsError();
}
#else
bool NUA_NOME(const char* pTexto)
{
    rapidjson::BaseReaderHandler<> xNada;
    rapidjson::StringStream xEntrada(pTexto);
    rapidjson::Reader xLeitor;
    return !xLeitor.Parse<(NUA_FLAGS)>(xEntrada, xNada).IsError();
}
#endif
