# Sourced by the build scripts: `tempo <part>` prints how long the part that just ended took (since
# the previous call, or since the script started), e.g. "[tempo] Linux build: 7 min 12 s", and
# `tempo_total` the whole script's time, so a CI log shows where its time went.
TEMPO_INICIO=$SECONDS
TEMPO_DESDE=$SECONDS
tempo_linha() { printf '[tempo] %s: %d min %d s\n' "$1" $(($2 / 60)) $(($2 % 60)); }
tempo() {
  tempo_linha "$1" $((SECONDS - TEMPO_DESDE))
  TEMPO_DESDE=$SECONDS
}
tempo_total() { tempo_linha total $((SECONDS - TEMPO_INICIO)); }
