#!/usr/bin/env bash
# Makes the railway sounds of the sound window: the station announcements spoken by espeak-ng's
# German voice after a three-tone gong, the effects synthesised by sox. Every file is 16-bit PCM,
# mono, 22050 Hz, a few seconds long. sox runs with -R, so a rebuild makes the same bytes.
#
#   make-sounds.sh OUTDIR
set -euo pipefail
target=${1:?Aufruf: make-sounds.sh AUSGABEORDNER}
mkdir -p "$target"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The files reach the target only when all of them are made: a failed run leaves none half done.
out=$work/done
mkdir "$out"

rate=22050
sx() { sox -R -q -V1 "$@"; }
# A silent stretch of $2 seconds.
silence() { sx -n -r $rate -c 1 -b 16 "$1" trim 0 "$2"; }
# The finished file: mono 16-bit at the common rate, loud enough but never clipping.
finish() { sx "$1" -r $rate -c 1 -b 16 -e signed-integer "$2" norm -1 rate $rate; }

# --- announcements -------------------------------------------------------------------------

# The gong of a station loudspeaker: three soft bell tones going up.
gong_tone() { sx -n -r $rate -c 1 -b 16 "$1" synth 0.9 sine "$2" sine "$(("$2" * 2))" \
                  gain -10 fade q 0.01 0.9 0.85 vol 0.6; }
gong_tone "$work/g1.wav" 523
gong_tone "$work/g2.wav" 659
gong_tone "$work/g3.wav" 784
silence "$work/gap.wav" 0.35
sx "$work/g1.wav" "$work/g2.wav" "$work/g3.wav" "$work/gap.wav" "$work/gong.wav"

announce() {  # file text
    espeak-ng -v de -s 140 -p 45 -a 160 -w "$work/speech.wav" "$2"
    # A hall's loudspeaker: a little echo and no deep bass.
    sx "$work/speech.wav" -r $rate "$work/hall.wav" highpass 200 reverb 30 50 60 pad 0 0.4
    sx "$work/gong.wav" "$work/hall.wav" "$work/joined.wav"
    finish "$work/joined.wav" "$out/$1"
}

# The guard's whistle: a shrill pea whistle that trills.
sx -n -r $rate -c 1 -b 16 "$work/trill.wav" synth 1.3 sine 3100 sine 3150 tremolo 28 70 \
    fade q 0.03 1.3 0.15 gain -6

announce "Einsteigen_Abfahrt.wav" "Einsteigen bitte! Türen schließen, und Vorsicht bei der Abfahrt!"
espeak-ng -v de -s 140 -p 45 -a 160 -w "$work/back.wav" "Bitte zurückbleiben!"
sx "$work/back.wav" -r $rate "$work/backhall.wav" highpass 200 reverb 30 50 60 pad 0 0.3
sx "$work/gong.wav" "$work/backhall.wav" "$work/trill.wav" "$work/backtrill.wav"
finish "$work/backtrill.wav" "$out/Zurückbleiben_Pfiff.wav"
announce "Zugeinfahrt.wav" "Bitte Vorsicht an der Bahnsteigkante, der Zug fährt ein."
announce "Vorsicht_am_Gleis.wav" "Vorsicht an der Bahnsteigkante, bitte zurücktreten."
announce "Verspätungsansage.wav" "Die Ankunft des Zuges verspätet sich um 60 Minuten."

# --- effects -------------------------------------------------------------------------------

# A train that comes near, passes and goes away: the sound swells and fades again.
pass_by() {  # in out seconds
    local ramp
    ramp=$(awk -v s="$3" 'BEGIN { print s * 0.45 }')
    sx "$1" "$2" fade t "$ramp" "$3" "$ramp"
}

# The clatter of the wheels over rail joints: two quick knocks, once a second.
sx -n -r $rate -c 1 -b 16 "$work/knock.wav" synth 0.04 brownnoise fade q 0.002 0.04 0.035 \
    lowpass 900 gain 6
silence "$work/k1.wav" 0.09
silence "$work/k2.wav" 0.83
sx "$work/knock.wav" "$work/k1.wav" "$work/knock.wav" "$work/k2.wav" "$work/clack.wav"
sx "$work/clack.wav" "$work/clatter.wav" repeat 5

# Steam: the exhaust beats of a running engine, four to a wheel turn, under the wheels' clatter.
sx -n -r $rate -c 1 -b 16 "$work/chuff.wav" synth 0.16 pinknoise fade q 0.01 0.16 0.13 \
    bandpass 700 1.2q gain 4
silence "$work/cgap.wav" 0.06
sx "$work/chuff.wav" "$work/cgap.wav" "$work/beat.wav"
sx "$work/beat.wav" "$work/beats.wav" repeat 26
sx "$work/beats.wav" "$work/beats6.wav" trim 0 6
sx -m "$work/beats6.wav" "$work/clatter.wav" "$work/steam.wav"
pass_by "$work/steam.wav" "$work/steampass.wav" 6
finish "$work/steampass.wav" "$out/Dampflokfahrt.wav"

# Electric: the hum of the traction motors and a rising whine over the clatter.
sx -n -r $rate -c 1 -b 16 "$work/motor.wav" synth 6 sine 100 sine 300-520 sawtooth 50 \
    lowpass 1500 tremolo 6 20 gain -8
sx -n -r $rate -c 1 -b 16 "$work/wind.wav" synth 6 brownnoise lowpass 600 gain -6
sx -m "$work/motor.wav" "$work/wind.wav" "$work/clatter.wav" "$work/electric.wav"
pass_by "$work/electric.wav" "$work/electricpass.wav" 6
finish "$work/electricpass.wav" "$out/E_Lok_Fahrt.wav"

# Diesel: the deep, throbbing engine and its rattle.
sx -n -r $rate -c 1 -b 16 "$work/engine.wav" synth 6 square 46 sawtooth 92 lowpass 400 \
    tremolo 11 45 gain -10
sx -n -r $rate -c 1 -b 16 "$work/rattle.wav" synth 6 brownnoise bandpass 180 2q tremolo 23 60 \
    gain -4
sx -m "$work/engine.wav" "$work/rattle.wav" "$work/clatter.wav" "$work/diesel.wav"
pass_by "$work/diesel.wav" "$work/dieselpass.wav" 6
finish "$work/dieselpass.wav" "$out/Diesellok.wav"

# A steam whistle: a chord of three pipes with a breath of steam.
whistle() {  # out seconds
    sx -n -r $rate -c 1 -b 16 "$work/pipes.wav" synth "$2" sine 587 sine 740 sine 880 gain -8
    sx -n -r $rate -c 1 -b 16 "$work/steamair.wav" synth "$2" pinknoise highpass 1500 gain -26
    sx -m "$work/pipes.wav" "$work/steamair.wav" "$1" fade q 0.06 "$2" 0.12
}

# The engine's bell: clear strokes that ring out, then two short whistles.
sx -n -r $rate -c 1 -b 16 "$work/stroke.wav" synth 0.55 sine 1180 sine 2950 sine 4210 \
    gain -8 fade q 0.002 0.55 0.5
sx "$work/stroke.wav" "$work/bell.wav" repeat 5
whistle "$work/short.wav" 0.45
silence "$work/wgap.wav" 0.18
sx "$work/bell.wav" "$work/wgap.wav" "$work/short.wav" "$work/wgap.wav" "$work/short.wav" \
    "$work/bellwhistle.wav"
finish "$work/bellwhistle.wav" "$out/Läuten_Pfiff.wav"

whistle "$work/long.wav" 2.2
finish "$work/long.wav" "$out/Pfiff.wav"

# The two-tone horn of a diesel engine, a short call and a long one.
horn() {  # out seconds
    sx -n -r $rate -c 1 -b 16 "$1" synth "$2" sawtooth 311 sawtooth 370 sawtooth 466 \
        lowpass 2000 gain -10 fade q 0.04 "$2" 0.08
}
horn "$work/h1.wav" 0.6
horn "$work/h2.wav" 1.6
silence "$work/hgap.wav" 0.25
sx "$work/h1.wav" "$work/hgap.wav" "$work/h2.wav" "$work/horn.wav"
finish "$work/horn.wav" "$out/Diesellokhorn.wav"

# A level crossing: the warning bell rings while the barrier's motor turns.
sx -n -r $rate -c 1 -b 16 "$work/ding.wav" synth 0.32 sine 1480 sine 2960 gain -6 \
    fade q 0.002 0.32 0.28
sx "$work/ding.wav" "$work/dings.wav" repeat 11
sx -n -r $rate -c 1 -b 16 "$work/barrier.wav" synth 3.84 sawtooth 120 lowpass 500 gain -22
sx -m "$work/dings.wav" "$work/barrier.wav" "$work/crossing.wav" fade q 0.01 3.84 0.3
finish "$work/crossing.wav" "$out/Schranke.wav"

mv -f "$out"/*.wav "$target"/
