// Recipes by family: interface blips and chimes, explosions, rubble by
// material, impacts, whooshes, jumps, shots and beams, splashes, loops, machines
// and the creature voices. Numbered variants differ by their synth's seed and
// a small change of the family's parameters.
#include "tools/datagen/SoundRecipes.h"

#include <cmath>

namespace datagen {

namespace {

// Stands in the table column after the leading 0, where the other rows carry values from -400 down
// to -1500, so it sits far below all of them. The rows that use it, such as the menu, gem and
// chime sounds, also have 0 in the next column.
constexpr int kDry = -10000;

// ---- families -------------------------------------------------------------

void Blip(Synth& s, float f0, float f1, float dur, Wave wave = Wave::Square, float amp = 0.5f) {
    // The body glides from f0 to f1 over the whole blip, so the argument order sets the direction:
    // "up.wav" passes 520 to 700 and "down.wav" 700 to 520. Equal values give a steady beep. The 3
    // ms attack keeps the start from clicking, and the fade scales with dur, so a 0.05 s menu tick
    // and a 0.15 s pause sound keep the same shape.
    s.Tone(0, dur, f0, f1, wave, amp, 0.003f, dur * 0.5f);
    // A sine one octave up at a quarter of the level brightens the blip. It follows the same
    // glide, so the two stay an octave apart, and it fades sooner (0.3 of dur against 0.5),
    // leaving the tail to the body. With the default amp of 0.5 it plays at 0.125.
    s.Tone(0, dur, f0 * 2.0f, f1 * 2.0f, Wave::Sine, amp * 0.25f, 0.003f, dur * 0.3f);
}

// Plays n fixed pitches, the starts gap seconds apart. The pointer carries no length, so n must
// not exceed the caller's array; a larger n would read past its end. The notes may overlap:
// "char_unlock.wav" uses 6 notes, a gap of 0.07 and a length of 0.35, so the last starts at 0.35 s
// and ends at 0.7 s, with up to five notes sounding together.
void Arpeggio(Synth& s, const float* freqs, int n, float gap, float noteDur, Wave wave, float amp) {
    // With n of zero nothing is added; the total length otherwise is (n - 1) * gap + noteDur.
    for (int i = 0; i < n; ++i) {
        // The same frequency is given as start and end, so a note holds its pitch instead of
        // gliding as in Blip. The fade follows noteDur and not gap, which lets a note ring on
        // under the next ones.
        s.Tone(i * gap, noteDur, freqs[i], freqs[i], wave, amp, 0.004f, noteDur * 0.4f);
        // An octave sine at 0.3 of the level, with a shorter attack and fade than the note itself,
        // marks the onset of each note. It matters most where notes overlap, since the fresh
        // attack is what separates one from the next.
        s.Tone(i * gap, noteDur, freqs[i] * 2, freqs[i] * 2, Wave::Sine, amp * 0.3f, 0.002f, noteDur * 0.25f);
    }
}

// Strikes bells up a major chord built on f. Callers choose the root and the number of notes;
// "gem1.wav" to "gem4.wav" differ only in the root, 1319 up to 1760, and "gem5.wav" also gets a
// third note and a longer ring.
void Chime(Synth& s, float f, int notes, float gap, float dur, float bright = 1.0f) {
    // Ratios to the root: root, major third, fifth, octave and the third above that. For f = 784,
    // as in "end_chest.wav", the five bells are at 784, 980, 1176, 1568 and 1960.
    static constexpr float kSteps[5] = {1.0f, 1.25f, 1.5f, 2.0f, 2.5f};
    // The index wraps after five, so a sixth note would start again at the root instead of reading
    // past the table. dur is the length of one bell, not of the chime: three notes with gap 0.08
    // and dur 1.0 end at 1.16 s.
    for (int i = 0; i < notes; ++i) s.Bell(i * gap, f * kSteps[i % 5], dur, 0.5f, bright, 0.15f);
}

// Layers a falling thump, a long rumble, a short crack and debris, then drives them together. size
// stretches lengths and adds debris, while bright moves only the two noise layers, so the same
// size can sound sharp (1.5 in "fwboom.wav") or dull (0.5 in "kaboombass.wav").
void Explosion(Synth& s, float size, float bright) {
    // The 0.8 s floor keeps a small blast from collapsing into a click: size 0.3 gives 1.22 s,
    // size 1 gives 2.2 s and size 1.5 gives 2.9 s.
    const float dur = 0.8f + 1.4f * size;
    // The thump drops from 90 to 30 whatever the size; only its length and fade grow. At size 1 it
    // lasts 0.7 s, well short of the 2.2 s rumble, so the tail is left to the noise.
    s.Tone(0, 0.5f * size + 0.2f, 90.0f, 30.0f, Wave::Sine, 0.9f, 0.002f, 0.18f * size + 0.05f);
    // The rumble carries the full length and darkens as it goes: its start scales with bright, its
    // end stays at 120. It begins almost at once, so it joins the thump and does not follow it.
    s.Rumble(0, dur, 2500.0f * bright, 120.0f, 0.9f, 0.001f, dur * 0.3f);
    // The crack has a fixed length, because the onset should be equally sharp at any size. Its 0.5
    // ms attack is the shortest of the layers here.
    s.Noise(0, 0.25f, 3000.0f * bright, 600.0f, 0.7f, 0.5f, 0.0005f, 0.05f);
    // Debris starts 50 ms late, so that the onset is left to the crack and the thump. The count is
    // cut to a whole number, 15 for size 0.5 and 45 for size 1.5. A size under about 0.034 would
    // ask for no grains.
    s.Grains(0.05f, dur * 0.6f, static_cast<int>(30 * size), 1500.0f, 1.2f, 0.25f, 0.02f);
    // Drive takes no start or length, unlike the layers, so its place in the order counts and it
    // comes after them. Whatever a recipe adds after Explosion, such as the deep tone of
    // "kaboombass.wav", comes after this drive as well.
    s.Drive(2.0f);
}

// material centre: ~600 earth, 1800 bone, 3500 ice/glass, 2500 metal, 1200 clay
void Rubble(Synth& s, float centre, int count, float dur, float ring = 0.0f) {
    // A low thud for the mass that breaks, the same for every material. It covers 0.6 of dur and
    // fades fast, which leaves the later part to the falling pieces.
    s.Rumble(0, dur * 0.6f, 900.0f, 200.0f, 0.35f, 0.001f, dur * 0.15f);
    // The pieces themselves: count grains around the material's centre, spread over the full dur.
    // Count and dur together set the density: "blockfall.wav" has 12 grains in 0.4 s, a few lumps,
    // while "shatter.wav" has 40 in 0.6 s, a cascade.
    s.Grains(0, dur, count, centre, 0.6f, 0.6f, 0.025f);
    // Earth and bone leave ring at its default of zero and get no bells. The test also keeps the
    // random draws of the loop from being made for them, so changing ring from zero to a positive
    // value also shifts any draws that the recipe makes afterwards.
    if (ring > 0) {
        // Three bells at random moments in the first half, at 0.8 to 1.6 times the centre, so for
        // 3500 between 2800 and 5600. ring scales only their level: 1.5 gives 0.3. Each lasts 0.4
        // s whatever dur is, so with a dur of 0.4 a bell struck at 0.2 s ends at 0.6 s, after the
        // grains.
        for (int i = 0; i < 3; ++i)
            s.Bell(s.Range(0, dur * 0.5f), centre * s.Range(0.8f, 1.6f), 0.4f, 0.2f * ring, 0.8f, 1.3f);
    }
}

// One blow made of a pitch drop and a puff of noise. f stands for the weight of the thing (45 for
// "yama_slam.wav", 320 for "bounce_light.wav"), noise is the level of the puff and noiseCentre its
// colour. t0 moves both layers, so a recipe can strike again: "lobbydrum.wav" hits at 0, 0.3 and
// 0.6 s.
void Impact(Synth& s, float f, float dur, float noise, float noiseCentre = 1200.0f, float t0 = 0.0f) {
    // The pitch falls through f and never rests on it: f = 100 runs from 160 down to 70. The quick
    // drop is what makes it a thud instead of a note, so raising the end to the start would turn
    // every impact into a beep.
    s.Tone(t0, dur, f * 1.6f, f * 0.7f, Wave::Sine, 0.9f, 0.001f, dur * 0.3f);
    // The puff ends at 0.6 of dur and fades much faster than the tone (0.12 of dur against 0.3),
    // so it colours only the contact. Its centre falls to half over that time, for the default
    // from 1200 to 600.
    s.Noise(t0, dur * 0.6f, noiseCentre, noiseCentre * 0.5f, 1.0f, noise, 0.0005f, dur * 0.12f);
}

// Moving air: noise whose centre travels from c0 to c1. A rising pair sounds like something
// starting or passing, a falling one like something closing; "fadein.wav" and "fadeout.wav" use
// the same two values, 300 and 2500, in opposite order.
void Whoosh(Synth& s, float c0, float c1, float dur, float amp = 0.8f) {
    // The attack takes 0.45 of dur, so the swell peaks near the middle. This slow start is what
    // separates a whoosh from the struck sounds, whose attacks last about a millisecond.
    s.Noise(0, dur, c0, c1, 2.0f, amp, dur * 0.45f, dur * 0.25f);
    // A narrower, quieter band 1.8 times higher gives the air an edge. It peaks slightly later
    // than the main band. For a sweep from 300 to 2500 it runs from 540 to 4500, at 0.3 of the
    // level.
    s.Noise(0, dur, c0 * 1.8f, c1 * 1.8f, 4.0f, amp * 0.3f, dur * 0.5f, dur * 0.2f);
}

// A quick upward glide when f0 is below f1, as in every recipe that uses it. Smaller and lighter
// jumpers get higher values: 150 to 300 for the zombie, 400 to 900 for the spider.
void Jump(Synth& s, float f0, float f1, float dur, Wave wave = Wave::Square) {
    // The level is fixed at 0.45, since the table has a volume of its own for each sound; the wave
    // is what the recipes vary, square by default and triangle for the softer ones.
    s.Tone(0, dur, f0, f1, wave, 0.45f, 0.003f, dur * 0.6f);
    // A triangle a fifth above, at 1.5 times both ends, so the interval holds through the glide:
    // 220 to 520 is joined by 330 to 780. It fades earlier than the main voice and so thins out
    // towards the top of the jump.
    s.Tone(0, dur, f0 * 1.5f, f1 * 1.5f, Wave::Triangle, 0.2f, 0.003f, dur * 0.4f);
}

// A frequency-modulated sweep over a low square. Shots usually fall (1800 to 300 for
// "lasergun.wav"), but "ufo_shot.wav" swaps the order and rises. ratio changes the timbre and not
// the pitch; the recipes pass from 0.5 to 3.1.
void Laser(Synth& s, float f0, float f1, float dur, float ratio = 1.5f) {
    // The modulation goes from 4.0 to 0.5 along with the pitch, so the shot starts harsh and ends
    // nearly pure. Holding it at 4.0 would keep the whole sweep buzzing.
    s.Fm(0, dur, f0, f1, ratio, 4.0f, 0.5f, 0.7f, 0.002f, dur * 0.5f);
    // An octave below the sweep at a low level, for body. In "turretlaser.wav" the first call's
    // square runs from 1250 to 450, exactly the pitch of the second call, so the two calls fuse
    // into one shot.
    s.Tone(0, dur, f0 * 0.5f, f1 * 0.5f, Wave::Square, 0.15f, 0.002f, dur * 0.4f);
}

// Crack, blast and thump, then drive and echo. size touches only the blast, so a smaller gun keeps
// the same crack and merely has a shorter body: 0.7 s at size 1, 0.6 s at 0.8.
void Gunshot(Synth& s, float size) {
    // Fifty milliseconds of bright noise with an attack of 0.3 ms. The sharpness of the shot rests
    // on this layer; a slower attack would turn it into a puff.
    s.Noise(0, 0.05f, 5000.0f, 2000.0f, 0.6f, 0.9f, 0.0003f, 0.015f);
    // The body falls from 3000 to 200. The fixed 0.2 s in its length leaves room for the fade even
    // when size is small, while the fade itself is proportional to size.
    s.Rumble(0, 0.5f * size + 0.2f, 3000.0f, 200.0f, 0.8f, 0.0005f, 0.12f * size);
    // The kick in the chest, a short drop from 160 to 50. It is over after 0.2 s, while the blast
    // goes on.
    s.Tone(0, 0.2f, 160.0f, 50.0f, Wave::Sine, 0.7f, 0.001f, 0.06f);
    // Driven harder than an explosion (2.5 against 2.0). It must come after the three layers and
    // before the echo, so that the repeats are copies of the finished shot instead of being
    // distorted together with it.
    s.Drive(2.5f);
    // The echo comes last, so layers that a recipe adds after Gunshot stay out of it: the Laser in
    // "tank.wav" is laid over an already echoed shot.
    s.Echo(0.09f, 0.3f, 0.35f);
}

// Water thrown up by something of the given size, with bubbles closing behind it and, for lava, a
// hiss. Drops use 0.1 to 0.3, the full "splash.wav" 0.6.
void Splash(Synth& s, float size, int bubbles, float heat = 0.0f) {
    // Length grows with size from a floor of 0.35 s: 0.45 s at size 0.2 and 0.65 s at 0.6.
    const float dur = 0.35f + 0.5f * size;
    // The main burst sinks from 2500 to 900 as the water falls back. Its 4 ms attack is softer
    // than that of a solid impact.
    s.Noise(0, dur, 2500.0f, 900.0f, 0.8f, 0.7f, 0.004f, dur * 0.25f);
    // Spray: a brighter, weaker band that lasts half as long, so only the start of the splash is
    // crisp.
    s.Noise(0, dur * 0.5f, 6000.0f, 3000.0f, 1.2f, 0.25f, 0.002f, dur * 0.15f);
    // Each bubble draws its own start, pitch and level, so numbered variants with other seeds get
    // other bubbles. Dividing by 0.6 + size makes big splashes gurgle lower: at size 0.2 the range
    // is 625 to 1750, at 0.6 about 417 to 1167. No bubble starts in the first 20 ms, which belong
    // to the burst; one that starts near dur rings on after it.
    for (int i = 0; i < bubbles; ++i)
        s.Bubble(s.Range(0.02f, dur), s.Range(500.0f, 1400.0f) / (0.6f + size), s.Range(0.15f, 0.35f));
    // The hiss outlasts the splash by half and swells in over 50 ms, so it follows the contact.
    // heat is its level factor, and zero leaves the layer out. "lava_splash.wav" passes 1.0 with
    // size 0.4: the splash lasts 0.55 s and the hiss 0.825 s.
    if (heat > 0) s.Noise(0, dur * 1.5f, 7000.0f, 5000.0f, 0.7f, 0.25f * heat, 0.05f, dur * 0.6f);
}

// A steady texture for sounds that their callers restart as soon as they end
// (fires, streams, engines): constant level, with edges of only 20 ms so the
// restart is heard as little as possible.
void Texture(Synth& s, float dur, float c0, float c1, float q, float amp) {
    // The attack is the 20 ms edge, and the final zero asks for no fade, which keeps the level
    // constant; any fade here would be heard as pumping at each restart. Recipes add their
    // bubbles, grains or rumble after this call and then close with LoopEdges.
    s.Noise(0, dur, c0, c1, q, amp, 0.02f, 0.0f);
}

// Ramps both ends of the whole buffer to silence, so the jump from the last sample back to the
// first makes no click. It works on what is already there, so it has to be the last call of a
// recipe: a layer or filter applied later could leave the ends away from zero again.
void LoopEdges(Synth& s) {
    // Taken by reference, because the ramps are written straight into the synth's buffer; a copy
    // would be changed and thrown away.
    std::vector<float>& b = s.Samples();
    // An empty buffer gives n = 0, hence edge = 0, and the loop below does nothing.
    const int n = static_cast<int>(b.size());
    // Normally 20 ms of samples. The cap at half the buffer keeps the two ramps from overlapping
    // in a very short sound, where samples in the middle would otherwise be scaled twice.
    const int edge = std::min(n / 2, static_cast<int>(0.02f * kSynthRate));
    // One pass handles both ends. edge cannot be zero inside the loop, so the division below is
    // defined.
    for (int i = 0; i < edge; ++i) {
        // The gain starts at 0 and stays just under 1. For a buffer of 8 samples edge is 4, and
        // the gains over the buffer are 0, 0.25, 0.5, 0.75, 0.75, 0.5, 0.25, 0.
        const float g = static_cast<float>(i) / edge;
        // With i = 0 the gain is 0, so the first sample becomes exactly zero.
        b[i] *= g;
        // The mirrored index gives the last sample the same zero, and that equality is what makes
        // the seam silent.
        b[n - 1 - i] *= g;
    }
}

// Insect wings as a seamless loop. Callers vary the pitch, the length and the wobble: the three
// bees use 210, 235 and 190 with lengths of 1.0, 1.1 and 0.9 s, so several at once do not fall
// into step.
void Buzz(Synth& s, float f, float dur, float wobble) {
    // A steady saw, with zero fade because the sound is looped. The last two arguments are the
    // wobble's rate and depth.
    s.Tone(0, dur, f, f, Wave::Saw, 0.5f, 0.02f, 0.0f, 11.0f, wobble);
    // The upper voice is slightly off the octave: for 210 it lies at 422.1 instead of 420, and the
    // 2.1 difference beats slowly against the overtones of the first. Its wobble runs at 13
    // against 11, so the two do not waver together. An exact 2.0 and equal rates would sound like
    // a plain organ tone.
    s.Tone(0, dur, f * 2.01f, f * 2.01f, Wave::Saw, 0.2f, 0.02f, 0.0f, 13.0f, wobble);
    // Takes the sharp top off the two saws. It has to follow both of them and precede LoopEdges,
    // so that the silent ends are made last.
    s.Lowpass(2500.0f);
    // Closes the loop here, so the bee and fly recipes consist of the single Buzz call and must
    // add nothing after it.
    LoopEdges(s);
}

void Creak(Synth& s, float f, float dur, float rough) {
    // The pitch sags by a fifth of its value, from 160 to 128 for the chest. The wobble arguments,
    // 25 and 0.2, are far above the 6 and 0.03 that Grunt passes, and this flutter with rough
    // breaks the voice into a creak.
    s.Voice(0, dur, f, f * 0.8f, 3, 4, 0.6f, 0.3f, 25.0f, 0.2f, rough);
    // A soft rumble gives the creak a body of wood. Its 50 ms attack lets the voice be heard
    // first.
    s.Rumble(0, dur, 600.0f, 300.0f, 0.3f, 0.05f, dur * 0.5f);
}

// The smallest contact sound, 30 ms in all, used alone or as the onset of a larger one. t0 places
// it in time, so loops can make a rattle: "scorpion.wav" sets four clicks 0.04 s apart, each a
// little higher.
void Click(Synth& s, float f, float amp = 0.7f, float t0 = 0.0f) {
    // A narrow, very short burst at f. Start and end are equal, since a sweep could not be heard
    // in 20 ms.
    s.Noise(t0, 0.02f, f, f, 3.0f, amp, 0.0003f, 0.004f);
    // A lower sine at half the level gives the click some weight; for f = 2000 it moves from 1000
    // to 800. It runs 10 ms longer than the noise, and with the 0.025 s spacing of "zap.wav" each
    // one overlaps the next click slightly.
    s.Tone(t0, 0.03f, f * 0.5f, f * 0.4f, Wave::Sine, amp * 0.5f, 0.0005f, 0.008f);
}

// A short human sound of effort. The six numbered grunts differ in pitch (150 to 200), in length
// and in vowel, so the voice seems to be one person's without repeating.
void Grunt(Synth& s, float f, float dur, int vowel) {
    // The pitch falls through f: 180 runs from 216 to 144. The voice moves from the given vowel to
    // another, and the modulo keeps that index within 0 to 4: 0 goes to 3, 1 to 4, 2 to 0, 3 to 1
    // and 4 to 2. So start and end vowel always differ for a vowel in that range.
    s.Voice(0, dur, f * 1.2f, f * 0.8f, vowel, (vowel + 3) % 5, 0.8f, 0.25f, 6.0f, 0.03f, 0.05f);
}

// The big creatures' voice. f sets the size of the beast, from 60 for the worm to 120 for the
// yeti, and growl the roughness.
void Roar(Synth& s, float f, float dur, float growl) {
    // The pitch sinks to 0.7 of f, so 120 ends at 84, while the vowel moves from 0 to 3. The low
    // falling end is what makes it threatening; Grunt makes a similar fall in a fraction of the
    // time.
    s.Voice(0, dur, f, f * 0.7f, 0, 3, 0.9f, 0.4f, 7.0f, 0.05f, growl);
    // Breath under the voice. It swells over a fifth of dur, so the roar opens with the voice and
    // grows fuller after it.
    s.Rumble(0, dur, 800.0f, 300.0f, 0.4f, dur * 0.2f, dur * 0.5f);
    // Comes after both layers to bind them. In "worm_eats.wav" the gulps are added before Roar and
    // so precede this drive too; in "angry_kali.wav" the extra rumble is added afterwards and does
    // not.
    s.Drive(1.8f);
}

// A row of croaks. dur is the scale of one beat and not the total length: a single croak lasts
// only half of it.
void Frog(Synth& s, float f, float dur, int croaks) {
    // A new croak starts every 0.55 of dur and lasts 0.5, which leaves a small gap. For
    // "frog2.wav", with dur 0.2 and two croaks, they run from 0 to 0.1 s and from 0.11 to 0.21 s.
    // With a start step below 0.5 they would blur into one.
    for (int i = 0; i < croaks; ++i)
        s.Voice(i * dur * 0.55f, dur * 0.5f, f, f * 0.85f, 3, 0, 0.8f, 0.1f, 30.0f, 0.25f, 0.1f);
}

// Wing beats as separate puffs of noise. With a single flap the gap has no effect, which is why
// "batoneflap.wav" can pass 0.
void Flap(Synth& s, int flaps, float gap, float centre) {
    // Every puff lasts 0.07 s and falls to half its centre, like air pushed down. A gap of 0.07,
    // as for the imp, makes the beats touch; the bat's 0.09 leaves 20 ms of silence between them.
    for (int i = 0; i < flaps; ++i) s.Noise(i * gap, 0.07f, centre, centre * 0.5f, 1.2f, 0.8f, 0.01f, 0.025f);
}

// Small bells at even intervals but random pitches, for magic and treasure. The pitches come from
// the synth's own draws, so they depend on its seed.
void Sparkle(Synth& s, float f, int n, float dur) {
    // The exponent moves in sixths of an octave, so the steps are whole tones, each about 1.12
    // times the last, and any random order sounds dreamy but not wrong. Starts are dur / n apart:
    // 6 bells in 0.35 s begin about 0.058 s apart. The last begins before dur but rings for its
    // full 0.35 s, so the sound ends after dur.
    for (int i = 0; i < n; ++i)
        s.Bell(dur * i / n, f * std::pow(2.0f, s.Pick(8) / 6.0f), 0.35f, 0.3f, 1.0f, 0.1f);
}

// A swelling, shifting tone for spells and portals. Despite the name it follows the order of its
// arguments: "ankhflashback.wav" passes 1800 to 250 and sinks, as the answer to the rising
// "ankhflash.wav".
void Rise(Synth& s, float f0, float f1, float dur, float shimmer) {
    // The tone takes 0.3 of dur to reach its level and then has no fade, so a long dur also means
    // a slow entry: 0.54 s for the 1.8 s of "doorglow.wav".
    s.Fm(0, dur, f0, f1, 2.0f, 1.5f, 0.3f, 0.5f, dur * 0.3f, 0.0f);
    // Eight bells are spread over dur, tuned upwards from f1, the pitch where the glide arrives.
    // Only whether shimmer is above zero is used here, so 0.5 and 1.0 give the same bells.
    if (shimmer > 0) Sparkle(s, f1, 8, dur);
}

// ---- the table --------------------------------------------------------------

// clang-format off
const std::vector<SoundRecipe> kRecipes = {
    {"alien_jump.wav", 0, -1200, 1, 0.7f, [](Synth& s) { Jump(s, 300, 1200, 0.22f, Wave::Triangle); s.Fm(0, 0.2f, 600, 1500, 3.0f, 2, 0, 0.2f, 0.003f, 0.1f); }},
    {"alienexplosion.wav", 0, -600, 1, 0.95f, [](Synth& s) { Explosion(s, 0.6f, 1.2f); Laser(s, 1600, 100, 0.5f, 2.7f); }},
    {"angry_kali.wav", 0, -500, 0, 0.75f, [](Synth& s) { Roar(s, 70, 2.0f, 0.2f); s.Rumble(0, 2.2f, 300, 60, 0.8f, 0.2f, 1.0f); }},
    {"ani_squeak.wav", 0, -1500, 1, 0.6f, [](Synth& s) { s.Voice(0, 0.12f, 1500, 2100, 2, 1, 0.6f, 0.05f, 30, 0.05f); }},
    {"ankhbreak.wav", 0, -600, 0, 0.9f, [](Synth& s) { Rubble(s, 3500, 40, 0.6f, 1.0f); s.Bell(0, 660, 1.2f, 0.5f, 1.0f, 1.4f); }},
    {"ankhflash.wav", 0, -600, 0, 0.8f, [](Synth& s) { Rise(s, 300, 1800, 0.9f, 1.0f); }},
    {"ankhflashback.wav", 0, -600, 0, 0.8f, [](Synth& s) { Rise(s, 1800, 250, 1.0f, 1.0f); }},
    {"anubisII_appear.wav", 0, -600, 0, 0.6f, [](Synth& s) { Texture(s, 2.5f, 300, 320, 3.0f, 0.5f); s.Tone(0, 2.5f, 55, 55, Wave::Saw, 0.3f, 0.02f, 0.0f, 3.0f, 0.03f); s.Lowpass(4000); LoopEdges(s); }},
    {"anubisII_summons.wav", 0, -500, 0, 0.9f, [](Synth& s) { s.Voice(0, 1.2f, 90, 70, 3, 4, 0.8f, 0.3f, 4, 0.04f, 0.1f); Rise(s, 200, 900, 1.2f, 0.5f); }},
    {"armor_break.wav", 0, -1000, 1, 0.9f, [](Synth& s) { Rubble(s, 2600, 30, 0.5f, 1.5f); Impact(s, 200, 0.3f, 0.6f, 3000); }},
    {"arrowhitwall.wav", 0, -1200, 1, 0.8f, [](Synth& s) { Click(s, 2500); s.Tone(0, 0.25f, 180, 170, Wave::Triangle, 0.5f, 0.001f, 0.05f, 40, 0.1f); }},
    {"arrowshot.wav", 0, -1200, 1, 0.8f, [](Synth& s) { Whoosh(s, 1500, 4000, 0.18f); Click(s, 900, 0.5f); }},
    {"batflap.wav", 0, -1500, 1, 0.6f, [](Synth& s) { Flap(s, 3, 0.09f, 900); }},
    {"batoneflap.wav", 0, -1500, 1, 0.6f, [](Synth& s) { Flap(s, 1, 0.0f, 800); }},
    {"bee.wav", 0, -1500, 1, 0.45f, [](Synth& s) { Buzz(s, 210, 1.0f, 0.03f); }},
    {"bee2.wav", 0, -1500, 1, 0.45f, [](Synth& s) { Buzz(s, 235, 1.1f, 0.04f); }},
    {"bee3.wav", 0, -1500, 1, 0.45f, [](Synth& s) { Buzz(s, 190, 0.9f, 0.05f); }},
    {"blockfall.wav", 0, -800, 1, 0.95f, [](Synth& s) { Impact(s, 70, 0.5f, 0.7f, 500); Rubble(s, 700, 12, 0.4f); }},
    {"blocksmash.wav", 0, -800, 1, 0.95f, [](Synth& s) { Impact(s, 90, 0.4f, 0.6f, 700); Rubble(s, 800, 35, 0.7f); }},
    {"bomb_glue.wav", 0, -1500, 1, 0.6f, [](Synth& s) { s.Noise(0, 0.15f, 700, 300, 3.0f, 0.6f, 0.002f, 0.05f); s.Bubble(0.02f, 300, 0.5f, 0.08f); }},
    {"bomb_timer.wav", 0, -1500, 0, 0.5f, [](Synth& s) { s.Bell(0, 1760, 0.12f, 0.6f, 0.3f, 0.2f); }},
    {"bone_shatter.wav", 0, -1000, 1, 0.9f, [](Synth& s) { Rubble(s, 1900, 30, 0.45f); Click(s, 1200); }},
    {"boomerang_loop.wav", 0, -1500, 0, 0.5f, [](Synth& s) { for (int i = 0; i < 4; ++i) s.Noise(i * 0.25f, 0.25f, 700, 1500, 3.0f, 0.6f, 0.12f, 0.06f); }},
    {"bouldercoming.wav", 0, -600, 0, 0.9f, [](Synth& s) { s.Rumble(0, 2.5f, 250, 120, 0.9f, 0.6f, 0.0f); s.Grains(0, 2.5f, 40, 500, 0.5f, 0.2f, 0.03f); }},
    {"boulderhit.wav", 0, -700, 1, 0.95f, [](Synth& s) { Impact(s, 60, 0.6f, 0.8f, 500); Rubble(s, 600, 15, 0.4f); }},
    {"boulderhit2.wav", 0, -700, 1, 0.95f, [](Synth& s) { Impact(s, 55, 0.6f, 0.7f, 450); Rubble(s, 550, 18, 0.45f); }},
    {"boulderhit3.wav", 0, -700, 1, 0.95f, [](Synth& s) { Impact(s, 65, 0.55f, 0.9f, 550); Rubble(s, 650, 12, 0.35f); }},
    {"boulderhit4.wav", 0, -700, 1, 0.95f, [](Synth& s) { Impact(s, 50, 0.7f, 0.8f, 400); Rubble(s, 500, 20, 0.5f); }},
    {"bounce.wav", 0, -1200, 1, 0.7f, [](Synth& s) { Impact(s, 180, 0.15f, 0.4f, 1500); }},
    {"bounce_light.wav", 0, -1200, 1, 0.5f, [](Synth& s) { Impact(s, 320, 0.1f, 0.3f, 2500); }},
    {"camera.wav", 0, -1200, 0, 0.85f, [](Synth& s) { Click(s, 3000); s.Noise(0.03f, 0.35f, 4000, 2000, 1.0f, 0.4f, 0.01f, 0.1f); s.Tone(0.05f, 0.4f, 2500, 3500, Wave::Sine, 0.15f, 0.1f, 0.2f); }},
    {"cape.wav", 0, -1500, 1, 0.6f, [](Synth& s) { s.Noise(0, 0.25f, 600, 1500, 1.0f, 0.7f, 0.03f, 0.08f); s.Noise(0.02f, 0.15f, 2000, 1200, 2.0f, 0.3f, 0.02f, 0.05f); }},
    {"catch_boomerang.wav", 0, -1500, 0, 0.7f, [](Synth& s) { Click(s, 1500); s.Tone(0, 0.1f, 400, 300, Wave::Triangle, 0.4f, 0.001f, 0.04f); }},
    {"chaching.wav", 0, kDry, 0, 0.8f, [](Synth& s) { Click(s, 2000); s.Bell(0.06f, 1568, 0.8f, 0.5f, 1.0f, 0.3f); s.Bell(0.12f, 2093, 0.9f, 0.5f, 1.0f, 0.3f); s.Grains(0.06f, 0.5f, 25, 5000, 0.4f, 0.2f, 0.02f); }},
    {"char_unlock.wav", 0, kDry, 0, 0.7f, [](Synth& s) { const float f[6] = {523, 659, 784, 1047, 1319, 1568}; Arpeggio(s, f, 6, 0.07f, 0.35f, Wave::Triangle, 0.5f); }},
    {"chestopen.wav", 0, -1000, 0, 0.8f, [](Synth& s) { Creak(s, 160, 0.4f, 0.2f); Impact(s, 120, 0.2f, 0.4f, 900); }},
    {"chime.wav", 0, kDry, 0, 0.6f, [](Synth& s) { Chime(s, 1047, 2, 0.09f, 0.9f); }},
    {"chime3.wav", 0, kDry, 0, 0.6f, [](Synth& s) { Chime(s, 784, 3, 0.08f, 1.0f); }},
    {"chimp_attack.wav", 0, -1200, 1, 0.8f, [](Synth& s) { s.Voice(0, 0.18f, 700, 1100, 0, 2, 0.7f, 0.2f, 20, 0.1f, 0.2f); s.Voice(0.2f, 0.2f, 800, 1200, 0, 2, 0.7f, 0.2f, 20, 0.1f, 0.2f); }},
    {"chimp_bounce.wav", 0, -1200, 1, 0.7f, [](Synth& s) { Impact(s, 200, 0.12f, 0.3f); s.Voice(0.03f, 0.12f, 900, 700, 0, 3, 0.5f, 0.2f); }},
    {"chute.wav", 0, -1200, 0, 0.7f, [](Synth& s) { s.Noise(0, 0.5f, 400, 1200, 0.8f, 0.8f, 0.05f, 0.15f); s.Noise(0.05f, 0.3f, 200, 150, 1.0f, 0.6f, 0.01f, 0.1f); }},
    {"coinsdrop.wav", 0, -1200, 1, 0.7f, [](Synth& s) { for (int i = 0; i < 7; ++i) s.Bell(i * 0.05f + s.Range(0, 0.02f), s.Range(2800, 4200), 0.25f, 0.3f, 0.8f, 0.6f); }},
    {"collect.wav", 0, kDry, 0, 0.6f, [](Synth& s) { const float f[2] = {988, 1319}; Arpeggio(s, f, 2, 0.06f, 0.3f, Wave::Square, 0.35f); }},
    {"crateopen.wav", 0, -1000, 1, 0.85f, [](Synth& s) { Rubble(s, 900, 20, 0.4f); Impact(s, 140, 0.25f, 0.5f, 800); }},
    {"cricket.wav", 0, -1500, 1, 0.4f, [](Synth& s) { for (int i = 0; i < 3; ++i) s.Tone(i * 0.05f, 0.04f, 4200, 4400, Wave::Sine, 0.5f, 0.003f, 0.02f, 90, 0.05f); }},
    {"crushhit.wav", 0, -800, 1, 0.95f, [](Synth& s) { Impact(s, 50, 0.7f, 0.9f, 400); s.Noise(0, 0.4f, 1500, 800, 2.0f, 0.3f, 0.001f, 0.1f); s.Drive(2.0f); }},
    {"crysknife.wav", 0, -1200, 1, 0.7f, [](Synth& s) { Whoosh(s, 2500, 6000, 0.2f, 0.6f); s.Bell(0.05f, 2200, 0.5f, 0.3f, 1.0f, 1.2f); }},
    {"damsel_dog.wav", 0, -1200, 0, 0.8f, [](Synth& s) { s.Voice(0, 0.18f, 500, 400, 0, 3, 0.8f, 0.2f, 8, 0.05f, 0.1f); s.Voice(0.25f, 0.18f, 520, 420, 0, 3, 0.8f, 0.2f, 8, 0.05f, 0.1f); }},
    {"damsel_female.wav", 0, -1200, 0, 0.8f, [](Synth& s) { s.Voice(0, 0.6f, 420, 560, 0, 1, 0.8f, 0.1f, 6, 0.04f); }},
    {"damsel_male.wav", 0, -1200, 0, 0.8f, [](Synth& s) { s.Voice(0, 0.6f, 190, 260, 0, 1, 0.8f, 0.12f, 6, 0.03f); }},
    {"damsel_sloth.wav", 0, -1200, 0, 0.8f, [](Synth& s) { s.Voice(0, 0.9f, 160, 120, 3, 4, 0.8f, 0.2f, 3, 0.03f); }},
    {"damsel_water.wav", 0, -1200, 0, 0.7f, [](Synth& s) { Splash(s, 0.3f, 4); s.Voice(0.05f, 0.4f, 450, 600, 0, 2, 0.5f, 0.15f); }},
    {"demon.wav", 0, -800, 0, 0.65f, [](Synth& s) { Roar(s, 110, 0.8f, 0.3f); }},
    {"deposit.wav", 0, kDry, 0, 0.7f, [](Synth& s) { Click(s, 1200); Chime(s, 880, 3, 0.07f, 0.7f); }},
    {"dm_go.wav", 0, kDry, 0, 0.9f, [](Synth& s) { s.Tone(0, 0.7f, 880, 880, Wave::Square, 0.5f, 0.005f, 0.4f); s.Tone(0, 0.7f, 1320, 1320, Wave::Square, 0.3f, 0.005f, 0.4f); s.Tone(0, 0.7f, 440, 440, Wave::Saw, 0.3f, 0.005f, 0.4f); }},
    {"dm_jump.wav", 0, -1200, 1, 0.6f, [](Synth& s) { Jump(s, 250, 650, 0.16f); }},
    {"dm_point.wav", 0, kDry, 0, 0.8f, [](Synth& s) { const float f[3] = {659, 784, 1047}; Arpeggio(s, f, 3, 0.08f, 0.4f, Wave::Square, 0.4f); }},
    {"dm_ready.wav", 0, kDry, 0, 0.6f, [](Synth& s) { for (int i = 0; i < 3; ++i) s.Tone(i * 0.6f, 0.25f, 440, 440, Wave::Square, 0.5f, 0.005f, 0.15f); }},
    {"dm_winner.wav", 0, kDry, 0, 0.9f, [](Synth& s) { const float f[6] = {523, 659, 784, 659, 784, 1047}; Arpeggio(s, f, 6, 0.11f, 0.5f, Wave::Square, 0.4f); s.Bell(0.6f, 1047, 1.5f, 0.4f); }},
    {"doorcrack.wav", 0, -600, 0, 0.9f, [](Synth& s) { Rubble(s, 500, 25, 0.9f); s.Rumble(0, 1.0f, 400, 100, 0.6f, 0.05f, 0.4f); }},
    {"doorcrack2.wav", 0, -600, 0, 0.9f, [](Synth& s) { Rubble(s, 450, 30, 1.1f); s.Rumble(0, 1.2f, 350, 90, 0.6f, 0.05f, 0.5f); }},
    {"doorglow.wav", 0, -600, 0, 0.7f, [](Synth& s) { Rise(s, 120, 500, 1.8f, 0.6f); s.Tone(0, 1.8f, 60, 60, Wave::Triangle, 0.3f, 0.6f, 0.0f); }},
    {"down.wav", 0, kDry, 0, 0.5f, [](Synth& s) { Blip(s, 700, 520, 0.07f); }},
    {"eggplant.wav", 0, -1200, 1, 0.7f, [](Synth& s) { Splash(s, 0.1f, 2); s.Voice(0, 0.2f, 300, 200, 3, 4, 0.4f, 0.3f); }},
    {"end_chest.wav", 0, -500, 0, 0.9f, [](Synth& s) { Creak(s, 120, 0.6f, 0.25f); Rubble(s, 800, 30, 0.8f); Chime(s, 784, 5, 0.1f, 1.2f); }},
    {"eruption.wav", 0, -400, 0, 0.95f, [](Synth& s) { Explosion(s, 1.5f, 0.6f); s.Rumble(0.3f, 2.0f, 400, 80, 0.7f, 0.3f, 0.8f); }},
    {"eyeblink.wav", 0, -1500, 0, 0.4f, [](Synth& s) { s.Tone(0, 0.08f, 1200, 2400, Wave::Sine, 0.5f, 0.002f, 0.03f); }},
    {"fadein.wav", 0, kDry, 0, 0.5f, [](Synth& s) { Whoosh(s, 300, 2500, 0.45f, 0.6f); s.Tone(0, 0.45f, 220, 440, Wave::Sine, 0.2f, 0.2f, 0.1f); }},
    {"fadeout.wav", 0, kDry, 0, 0.5f, [](Synth& s) { Whoosh(s, 2500, 300, 0.45f, 0.6f); s.Tone(0, 0.45f, 440, 220, Wave::Sine, 0.2f, 0.2f, 0.1f); }},
    {"fly_loop.wav", 0, -1500, 0, 0.35f, [](Synth& s) { Buzz(s, 160, 1.0f, 0.08f); }},
    {"forcefield.wav", 0, -1200, 0, 0.6f, [](Synth& s) { s.Tone(0, 1.0f, 100, 100, Wave::Saw, 0.4f, 0.05f, 0.0f, 7, 0.02f); s.Tone(0, 1.0f, 150.5f, 150.5f, Wave::Saw, 0.3f, 0.05f, 0.0f, 5, 0.02f); s.Noise(0, 1.0f, 3000, 3000, 4.0f, 0.1f, 0.1f, 0.0f); s.Lowpass(3000); LoopEdges(s); }},
    {"freezeray.wav", 0, -1200, 1, 0.7f, [](Synth& s) { Laser(s, 2400, 1800, 0.4f, 3.1f); Sparkle(s, 2500, 6, 0.35f); }},
    {"frog1.wav", 0, -1200, 1, 0.7f, [](Synth& s) { Frog(s, 140, 0.25f, 1); }},
    {"frog2.wav", 0, -1200, 1, 0.7f, [](Synth& s) { Frog(s, 160, 0.2f, 2); }},
    {"frog3.wav", 0, -1200, 1, 0.7f, [](Synth& s) { Frog(s, 120, 0.3f, 1); }},
    {"frog_big_land.wav", 0, -1000, 1, 0.9f, [](Synth& s) { Impact(s, 70, 0.35f, 0.5f, 600); Splash(s, 0.2f, 3); }},
    {"frog_bomb_charge.wav", 0, -1000, 0, 0.45f, [](Synth& s) { s.Tone(0, 1.0f, 100, 700, Wave::Square, 0.4f, 0.05f, 0.0f, 12, 0.05f); s.Lowpass(3500); }},
    {"frog_mini.wav", 0, -1200, 1, 0.6f, [](Synth& s) { Frog(s, 300, 0.12f, 1); }},
    {"frozen.wav", 0, -1000, 1, 0.8f, [](Synth& s) { Rubble(s, 4000, 20, 0.4f, 0.6f); s.Noise(0, 0.5f, 6000, 3000, 1.0f, 0.3f, 0.02f, 0.2f); }},
    {"fwboom.wav", 0, -500, 1, 0.95f, [](Synth& s) { Explosion(s, 0.5f, 1.5f); s.Grains(0.2f, 1.0f, 60, 4000, 0.8f, 0.15f, 0.015f); }},
    {"fwshot.wav", 0, -1200, 1, 0.7f, [](Synth& s) { s.Noise(0, 0.6f, 1500, 5000, 1.0f, 0.6f, 0.01f, 0.3f); s.Tone(0, 0.6f, 500, 1800, Wave::Sine, 0.15f, 0.02f, 0.3f); }},
    {"gem1.wav", 0, kDry, 0, 0.6f, [](Synth& s) { Chime(s, 1319, 2, 0.05f, 0.6f); }},
    {"gem2.wav", 0, kDry, 0, 0.6f, [](Synth& s) { Chime(s, 1397, 2, 0.05f, 0.6f); }},
    {"gem3.wav", 0, kDry, 0, 0.6f, [](Synth& s) { Chime(s, 1568, 2, 0.05f, 0.6f); }},
    {"gem4.wav", 0, kDry, 0, 0.6f, [](Synth& s) { Chime(s, 1760, 2, 0.05f, 0.6f); }},
    {"gem5.wav", 0, kDry, 0, 0.6f, [](Synth& s) { Chime(s, 1976, 3, 0.05f, 0.7f); }},
    {"ghostloop.wav", 0, -600, 0, 0.5f, [](Synth& s) { s.Voice(0, 2.0f, 220, 200, 4, 3, 0.6f, 0.6f, 2.0f, 0.08f); s.Tone(0, 2.0f, 110, 104, Wave::Sine, 0.3f, 0.4f, 0.0f, 1.5f, 0.05f); }},
    {"gold_poop.wav", 0, -1200, 0, 0.7f, [](Synth& s) { s.Voice(0, 0.25f, 140, 90, 4, 3, 0.6f, 0.4f); s.Bell(0.2f, 1760, 0.6f, 0.4f); }},
    {"grab.wav", 0, -1500, 1, 0.6f, [](Synth& s) { Click(s, 1500); s.Noise(0, 0.08f, 900, 500, 1.5f, 0.4f, 0.002f, 0.03f); }},
    {"grunt01.wav", 0, -1200, 0, 0.8f, [](Synth& s) { Grunt(s, 180, 0.2f, 0); }},
    {"grunt02.wav", 0, -1200, 0, 0.8f, [](Synth& s) { Grunt(s, 170, 0.22f, 3); }},
    {"grunt03.wav", 0, -1200, 0, 0.8f, [](Synth& s) { Grunt(s, 200, 0.18f, 1); }},
    {"grunt04.wav", 0, -1200, 0, 0.8f, [](Synth& s) { Grunt(s, 160, 0.25f, 4); }},
    {"grunt05.wav", 0, -1200, 0, 0.8f, [](Synth& s) { Grunt(s, 190, 0.2f, 2); }},
    {"grunt06.wav", 0, -1200, 0, 0.8f, [](Synth& s) { Grunt(s, 150, 0.3f, 0); }},
    {"heartbeat.wav", 0, -1200, 0, 0.8f, [](Synth& s) { s.Tone(0, 0.2f, 90, 45, Wave::Sine, 0.9f, 0.002f, 0.06f); s.Tone(0.22f, 0.2f, 80, 40, Wave::Sine, 0.7f, 0.002f, 0.06f); s.Lowpass(800); }},
    {"hit.wav", 0, -1200, 1, 0.85f, [](Synth& s) { Impact(s, 150, 0.18f, 0.7f, 1800); s.Drive(1.5f); }},
    {"homing1.wav", 0, -1200, 1, 0.6f, [](Synth& s) { for (int i = 0; i < 3; ++i) s.Tone(i * 0.1f, 0.08f, 1200, 1600, Wave::Square, 0.4f, 0.002f, 0.04f); }},
    {"homing2.wav", 0, -1200, 1, 0.6f, [](Synth& s) { for (int i = 0; i < 3; ++i) s.Tone(i * 0.1f, 0.08f, 1600, 1200, Wave::Square, 0.4f, 0.002f, 0.04f); }},
    {"horsehead.wav", 0, -900, 0, 0.55f, [](Synth& s) { s.Voice(0, 0.8f, 400, 250, 1, 0, 0.9f, 0.3f, 14, 0.12f, 0.2f); s.Drive(1.5f); }},
    {"ice_crack1.wav", 0, -900, 1, 0.8f, [](Synth& s) { Rubble(s, 3800, 15, 0.3f, 0.5f); Click(s, 4000); }},
    {"ice_crack2.wav", 0, -900, 1, 0.8f, [](Synth& s) { Rubble(s, 3300, 18, 0.35f, 0.5f); Click(s, 3500); }},
    {"ice_crack3.wav", 0, -900, 1, 0.8f, [](Synth& s) { Rubble(s, 4300, 12, 0.3f, 0.6f); Click(s, 4500); }},
    {"idol_get6.wav", 0, kDry, 0, 0.8f, [](Synth& s) { const float f[5] = {392, 494, 587, 784, 988}; Arpeggio(s, f, 5, 0.09f, 0.6f, Wave::Triangle, 0.5f); s.Bell(0.45f, 1568, 1.5f, 0.4f); }},
    {"ihear_water.wav", 0, -1500, 0, 0.5f, [](Synth& s) { Texture(s, 3.0f, 1000, 1000, 0.7f, 0.4f); for (int i = 0; i < 14; ++i) s.Bubble(s.Range(0.1f, 2.8f), s.Range(500, 1300), s.Range(0.05f, 0.15f), 0.06f); LoopEdges(s); }},
    {"immortal_bounce.wav", 0, -1200, 1, 0.7f, [](Synth& s) { Impact(s, 220, 0.15f, 0.4f, 2000); s.Bell(0, 900, 0.3f, 0.2f, 0.6f, 1.3f); }},
    {"imp_flap.wav", 0, -1500, 1, 0.6f, [](Synth& s) { Flap(s, 2, 0.07f, 1300); }},
    {"intodoor.wav", 0, kDry, 0, 0.7f, [](Synth& s) { Whoosh(s, 400, 1500, 0.35f, 0.5f); s.Tone(0.05f, 0.4f, 330, 660, Wave::Triangle, 0.3f, 0.05f, 0.2f); }},
    {"item_drop.wav", 0, -1200, 1, 0.6f, [](Synth& s) { Impact(s, 260, 0.1f, 0.5f, 2200); }},
    {"itemsplash.wav", 0, -1000, 1, 0.7f, [](Synth& s) { Splash(s, 0.2f, 3); }},
    {"jelly_get.wav", 0, kDry, 0, 0.7f, [](Synth& s) { s.Fm(0, 0.5f, 300, 900, 0.5f, 3, 0.5f, 0.5f, 0.01f, 0.25f); Sparkle(s, 1500, 6, 0.4f); }},
    {"jetpack_loop.wav", 0, -1500, 0, 0.5f, [](Synth& s) { Texture(s, 2.0f, 800, 800, 0.5f, 0.6f); s.Rumble(0, 2.0f, 300, 300, 0.3f, 0.02f, 0.0f); LoopEdges(s); }},
    {"jump.wav", 0, -1500, 1, 0.55f, [](Synth& s) { Jump(s, 220, 520, 0.14f); }},
    {"kaboom.wav", 0, -400, 1, 0.98f, [](Synth& s) { Explosion(s, 1.0f, 1.0f); }},
    {"kaboombass.wav", 0, -400, 1, 0.98f, [](Synth& s) { Explosion(s, 1.3f, 0.5f); s.Tone(0, 1.0f, 60, 25, Wave::Sine, 0.8f, 0.002f, 0.4f); }},
    {"kiss.wav", 0, -1500, 0, 0.6f, [](Synth& s) { s.Noise(0, 0.08f, 2500, 1500, 3.0f, 0.6f, 0.002f, 0.02f); s.Tone(0.02f, 0.1f, 900, 1500, Wave::Sine, 0.4f, 0.002f, 0.03f); }},
    {"knifeattack.wav", 0, -1200, 1, 0.7f, [](Synth& s) { Whoosh(s, 2000, 5000, 0.15f, 0.7f); }},
    {"knifepickup.wav", 0, -1500, 0, 0.6f, [](Synth& s) { s.Bell(0, 2600, 0.35f, 0.5f, 1.0f, 1.3f); Click(s, 2000, 0.4f); }},
    {"land.wav", 0, -1500, 1, 0.6f, [](Synth& s) { Impact(s, 110, 0.12f, 0.5f, 900); }},
    {"lasergun.wav", 0, -1200, 1, 0.7f, [](Synth& s) { Laser(s, 1800, 300, 0.3f, 1.5f); }},
    {"lava_splash.wav", 0, -1000, 1, 0.8f, [](Synth& s) { Splash(s, 0.4f, 3, 1.0f); s.Lowpass(4000); }},
    {"lavastream.wav", 0, -1200, 0, 0.5f, [](Synth& s) { Texture(s, 3.0f, 350, 350, 0.6f, 0.6f); for (int i = 0; i < 12; ++i) s.Bubble(s.Range(0.1f, 2.8f), s.Range(120, 300), 0.2f, 0.1f); LoopEdges(s); }},
    {"lick.wav", 0, -1500, 0, 0.6f, [](Synth& s) { s.Noise(0, 0.2f, 1200, 3000, 2.0f, 0.6f, 0.03f, 0.06f); s.Bubble(0.1f, 700, 0.3f); }},
    {"lobbydrum.wav", 0, -600, 0, 0.9f, [](Synth& s) { for (int i = 0; i < 3; ++i) Impact(s, 80, 0.4f, 0.2f, 300, i * 0.3f); }},
    {"maindooropen.wav", 0, -500, 0, 0.9f, [](Synth& s) { s.Rumble(0, 2.5f, 200, 90, 0.9f, 0.3f, 1.2f); Creak(s, 90, 2.0f, 0.3f); }},
    {"mantrapbite.wav", 0, -1200, 1, 0.8f, [](Synth& s) { Impact(s, 200, 0.15f, 0.7f, 1200); s.Noise(0.04f, 0.15f, 600, 400, 3.0f, 0.5f, 0.002f, 0.05f); }},
    {"match.wav", 0, -1500, 0, 0.75f, [](Synth& s) { s.Noise(0, 0.12f, 3000, 5000, 1.0f, 0.6f, 0.005f, 0.05f); s.Noise(0.08f, 0.6f, 800, 600, 0.7f, 0.3f, 0.02f, 0.25f); }},
    {"menu_enter.wav", 0, kDry, 0, 0.55f, [](Synth& s) { const float f[2] = {660, 990}; Arpeggio(s, f, 2, 0.05f, 0.18f, Wave::Square, 0.4f); }},
    {"menu_hor_l.wav", 0, kDry, 0, 0.45f, [](Synth& s) { Blip(s, 600, 500, 0.06f, Wave::Triangle); }},
    {"menu_hor_r.wav", 0, kDry, 0, 0.45f, [](Synth& s) { Blip(s, 500, 600, 0.06f, Wave::Triangle); }},
    {"menu_ret.wav", 0, kDry, 0, 0.5f, [](Synth& s) { const float f[2] = {880, 587}; Arpeggio(s, f, 2, 0.05f, 0.15f, Wave::Square, 0.35f); }},
    {"menu_selection.wav", 0, kDry, 0, 0.45f, [](Synth& s) { Blip(s, 880, 880, 0.05f, Wave::Square, 0.35f); }},
    {"menu_selection2.wav", 0, kDry, 0, 0.45f, [](Synth& s) { Blip(s, 1175, 1175, 0.05f, Wave::Square, 0.35f); }},
    {"menu_swipe.wav", 0, kDry, 0, 0.5f, [](Synth& s) { Whoosh(s, 800, 3000, 0.2f, 0.6f); }},
    {"menu_ver.wav", 0, kDry, 0, 0.4f, [](Synth& s) { Blip(s, 740, 740, 0.04f, Wave::Triangle); }},
    {"metal_clank.wav", 0, -1000, 1, 0.8f, [](Synth& s) { s.Bell(0, 700, 0.5f, 0.6f, 1.0f, 1.6f); Click(s, 2500); }},
    {"mine_timer.wav", 0, -1200, 0, 0.5f, [](Synth& s) { s.Tone(0, 0.1f, 1400, 1400, Wave::Square, 0.5f, 0.002f, 0.04f); }},
    {"mm_amb.wav", 0, -800, 0, 0.5f, [](Synth& s) { Texture(s, 4.0f, 300, 300, 0.8f, 0.5f); s.Tone(0, 4.0f, 55, 55, Wave::Sine, 0.3f, 0.02f, 0.0f, 0.3f, 0.01f); LoopEdges(s); }},
    {"mm_click.wav", 0, -600, 0, 0.8f, [](Synth& s) { Impact(s, 120, 0.25f, 0.6f, 900); Click(s, 1800); }},
    {"mm_door1.wav", 0, -500, 0, 0.8f, [](Synth& s) { Creak(s, 110, 0.9f, 0.25f); }},
    {"mm_door2.wav", 0, -500, 0, 0.8f, [](Synth& s) { Creak(s, 95, 1.1f, 0.3f); }},
    {"mm_door3.wav", 0, -500, 0, 0.8f, [](Synth& s) { Creak(s, 130, 0.8f, 0.2f); Impact(s, 70, 0.4f, 0.5f, 500); }},
    {"monkey_stealing.wav", 0, -1200, 0, 0.8f, [](Synth& s) { for (int i = 0; i < 3; ++i) s.Voice(i * 0.13f, 0.11f, 900 + 150 * i, 1300 + 150 * i, 0, 2, 0.6f, 0.2f, 20, 0.1f, 0.2f); }},
    {"msgup.wav", 0, kDry, 0, 0.5f, [](Synth& s) { Blip(s, 400, 800, 0.12f, Wave::Triangle); }},
    {"newshatter.wav", 0, -1000, 1, 0.85f, [](Synth& s) { Rubble(s, 3000, 35, 0.5f, 0.8f); }},
    {"oxface.wav", 0, -900, 0, 0.65f, [](Synth& s) { Roar(s, 95, 0.8f, 0.15f); }},
    {"pageget.wav", 0, kDry, 0, 0.6f, [](Synth& s) { s.Noise(0, 0.15f, 3000, 1500, 1.0f, 0.4f, 0.02f, 0.05f); Chime(s, 1175, 2, 0.07f, 0.6f); }},
    {"pageturn.wav", 0, kDry, 0, 0.5f, [](Synth& s) { s.Noise(0, 0.25f, 2500, 4500, 0.8f, 0.7f, 0.06f, 0.07f); }},
    {"pause_in.wav", 0, kDry, 0, 0.5f, [](Synth& s) { Blip(s, 880, 440, 0.15f, Wave::Triangle); }},
    {"pause_out.wav", 0, kDry, 0, 0.5f, [](Synth& s) { Blip(s, 440, 880, 0.15f, Wave::Triangle); }},
    {"penguin.wav", 0, -1200, 1, 0.7f, [](Synth& s) { s.Voice(0, 0.15f, 600, 500, 0, 3, 0.7f, 0.3f, 25, 0.15f, 0.2f); }},
    {"pickup.wav", 0, -1500, 0, 0.55f, [](Synth& s) { Blip(s, 500, 900, 0.08f, Wave::Triangle); Click(s, 1500, 0.3f); }},
    {"pushblock.wav", 0, -1200, 0, 0.6f, [](Synth& s) { Texture(s, 1.5f, 300, 300, 1.2f, 0.7f); s.Grains(0, 1.5f, 40, 700, 0.5f, 0.2f, 0.03f); LoopEdges(s); }},
    {"queenblast.wav", 0, -800, 1, 0.9f, [](Synth& s) { s.Fm(0, 0.6f, 200, 60, 1.41f, 6, 1, 0.7f, 0.002f, 0.2f); Splash(s, 0.3f, 4); }},
    {"ropecatch.wav", 0, -1500, 1, 0.6f, [](Synth& s) { Click(s, 800); s.Tone(0, 0.15f, 150, 120, Wave::Triangle, 0.3f, 0.001f, 0.05f); }},
    {"ropetoss.wav", 0, -1500, 1, 0.6f, [](Synth& s) { Whoosh(s, 500, 1500, 0.3f, 0.6f); }},
    {"rubble.wav", 0, -1000, 1, 0.85f, [](Synth& s) { Rubble(s, 650, 25, 0.5f); }},
    {"rubble2.wav", 0, -1000, 1, 0.85f, [](Synth& s) { Rubble(s, 600, 28, 0.55f); }},
    {"rubble3.wav", 0, -1000, 1, 0.85f, [](Synth& s) { Rubble(s, 700, 22, 0.45f); }},
    {"rubble_bone1.wav", 0, -1000, 1, 0.8f, [](Synth& s) { Rubble(s, 1800, 14, 0.35f); }},
    {"rubble_bone2.wav", 0, -1000, 1, 0.8f, [](Synth& s) { Rubble(s, 2000, 16, 0.35f); }},
    {"rubble_bone3.wav", 0, -1000, 1, 0.8f, [](Synth& s) { Rubble(s, 1650, 12, 0.3f); }},
    {"rubble_ice1.wav", 0, -900, 1, 0.8f, [](Synth& s) { Rubble(s, 3800, 18, 0.4f, 0.7f); }},
    {"rubble_ice2.wav", 0, -900, 1, 0.8f, [](Synth& s) { Rubble(s, 4200, 20, 0.4f, 0.7f); }},
    {"rubble_ice3.wav", 0, -900, 1, 0.8f, [](Synth& s) { Rubble(s, 3500, 16, 0.35f, 0.8f); }},
    {"rubble_metal1.wav", 0, -900, 1, 0.8f, [](Synth& s) { Rubble(s, 2400, 14, 0.4f, 1.5f); }},
    {"rubble_metal2.wav", 0, -900, 1, 0.8f, [](Synth& s) { Rubble(s, 2700, 16, 0.45f, 1.5f); }},
    {"rubble_metal3.wav", 0, -900, 1, 0.8f, [](Synth& s) { Rubble(s, 2200, 12, 0.4f, 1.6f); }},
    {"rubble_vase1.wav", 0, -1000, 1, 0.8f, [](Synth& s) { Rubble(s, 1300, 20, 0.4f, 0.4f); }},
    {"rubble_vase2.wav", 0, -1000, 1, 0.8f, [](Synth& s) { Rubble(s, 1450, 22, 0.4f, 0.4f); }},
    {"rubble_vase3.wav", 0, -1000, 1, 0.8f, [](Synth& s) { Rubble(s, 1200, 18, 0.35f, 0.5f); }},
    {"sacrifice.wav", 0, -500, 0, 0.85f, [](Synth& s) { Rise(s, 150, 900, 1.4f, 0.8f); s.Voice(0, 1.4f, 110, 140, 3, 0, 0.4f, 0.4f, 3, 0.02f); }},
    {"scarab_get.wav", 0, kDry, 0, 0.6f, [](Synth& s) { Sparkle(s, 1400, 5, 0.3f); s.Tone(0, 0.3f, 700, 1400, Wave::Triangle, 0.3f, 0.01f, 0.15f); }},
    {"scorpion.wav", 0, -1200, 1, 0.7f, [](Synth& s) { for (int i = 0; i < 4; ++i) Click(s, 2500 + 300 * i, 0.5f, i * 0.04f); s.Noise(0, 0.3f, 3000, 2000, 4.0f, 0.3f, 0.01f, 0.1f); }},
    {"scrollhit.wav", 0, kDry, 0, 0.6f, [](Synth& s) { Impact(s, 160, 0.15f, 0.4f, 1500); s.Noise(0, 0.2f, 2000, 3000, 0.8f, 0.3f, 0.01f, 0.06f); }},
    {"secret.wav", 0, kDry, 0, 0.7f, [](Synth& s) { const float f[4] = {784, 740, 622, 1047}; Arpeggio(s, f, 4, 0.12f, 0.5f, Wave::Triangle, 0.5f); }},
    {"shatter.wav", 0, -900, 1, 0.85f, [](Synth& s) { Rubble(s, 3200, 40, 0.6f, 1.0f); }},
    {"shop_bells.wav", 0, kDry, 0, 0.7f, [](Synth& s) { for (int i = 0; i < 6; ++i) s.Bell(i * 0.06f, i % 2 ? 2349 : 2637, 0.7f, 0.35f, 0.8f, 0.4f); }},
    {"shopwheel.wav", 0, -1200, 0, 0.5f, [](Synth& s) { Click(s, 2200); s.Tone(0, 0.04f, 1200, 900, Wave::Square, 0.2f, 0.001f, 0.01f); }},
    {"shotgun.wav", 0, -600, 1, 0.98f, [](Synth& s) { Gunshot(s, 1.0f); }},
    {"shotgunpump.wav", 0, -1200, 0, 0.7f, [](Synth& s) { Click(s, 1200); s.Noise(0.06f, 0.08f, 900, 600, 2.0f, 0.4f, 0.005f, 0.03f); s.Tone(0.18f, 0.05f, 700, 500, Wave::Square, 0.3f, 0.001f, 0.015f); s.Noise(0.18f, 0.04f, 1500, 1500, 3.0f, 0.5f, 0.0005f, 0.01f); }},
    {"skeleton_arise.wav", 0, -800, 0, 0.8f, [](Synth& s) { s.Grains(0, 0.8f, 30, 1800, 0.5f, 0.6f, 0.02f); s.Voice(0.2f, 0.7f, 90, 120, 4, 0, 0.4f, 0.5f, 4, 0.05f, 0.2f); }},
    {"snail_bubble.wav", 0, -1200, 1, 0.6f, [](Synth& s) { s.Bubble(0, 500, 0.6f, 0.08f); s.Bubble(0.08f, 650, 0.4f, 0.06f); }},
    {"snail_bubble_burst.wav", 0, -1200, 1, 0.6f, [](Synth& s) { s.Noise(0, 0.06f, 2500, 1200, 1.5f, 0.6f, 0.001f, 0.02f); s.Bubble(0, 900, 0.4f, 0.05f); }},
    {"snakebite.wav", 0, -1200, 1, 0.7f, [](Synth& s) { s.Noise(0, 0.3f, 5000, 4000, 1.0f, 0.5f, 0.02f, 0.1f); Impact(s, 200, 0.1f, 0.5f, 1500); }},
    {"snowball.wav", 0, -1200, 1, 0.6f, [](Synth& s) { s.Noise(0, 0.15f, 1500, 700, 0.8f, 0.7f, 0.002f, 0.05f); s.Grains(0, 0.15f, 10, 2500, 0.5f, 0.3f, 0.015f); }},
    {"spider_jump.wav", 0, -1200, 1, 0.6f, [](Synth& s) { Jump(s, 400, 900, 0.1f, Wave::Triangle); Click(s, 2500, 0.3f); }},
    {"spidershot.wav", 0, -1200, 1, 0.6f, [](Synth& s) { s.Noise(0, 0.2f, 3000, 1500, 3.0f, 0.6f, 0.003f, 0.06f); s.Tone(0, 0.15f, 900, 400, Wave::Sine, 0.3f, 0.002f, 0.05f); }},
    {"spike_hit.wav", 0, -1000, 1, 0.85f, [](Synth& s) { Impact(s, 140, 0.2f, 0.7f, 1500); s.Bell(0, 1100, 0.3f, 0.2f, 0.8f, 1.4f); }},
    {"splash.wav", 0, -900, 1, 0.8f, [](Synth& s) { Splash(s, 0.6f, 6); }},
    {"splat.wav", 0, -1000, 1, 0.8f, [](Synth& s) { s.Noise(0, 0.25f, 900, 300, 1.0f, 0.8f, 0.002f, 0.07f); s.Bubble(0.02f, 250, 0.4f, 0.08f); s.Drive(1.5f); }},
    {"spring.wav", 0, -1200, 1, 0.7f, [](Synth& s) { s.Tone(0, 0.5f, 180, 500, Wave::Triangle, 0.6f, 0.002f, 0.2f, 28, 0.12f); }},
    {"squish.wav", 0, -1200, 1, 0.75f, [](Synth& s) { s.Noise(0, 0.2f, 700, 300, 2.0f, 0.8f, 0.003f, 0.06f); s.Bubble(0.03f, 300, 0.5f, 0.06f); }},
    {"sr_frogburp.wav", 0, -1200, 1, 0.7f, [](Synth& s) { s.Voice(0, 0.35f, 90, 70, 3, 0, 0.8f, 0.2f, 35, 0.3f, 0.2f); }},
    {"succubus.wav", 0, -1000, 0, 0.7f, [](Synth& s) { s.Voice(0, 1.2f, 380, 300, 0, 3, 0.6f, 0.3f, 5, 0.05f); s.Tone(0, 1.2f, 760, 600, Wave::Sine, 0.1f, 0.3f, 0.0f, 5, 0.05f); }},
    {"talkbutton.wav", 0, kDry, 0, 0.5f, [](Synth& s) { Blip(s, 660, 700, 0.05f, Wave::Square, 0.3f); }},
    {"tank.wav", 0, -800, 1, 0.9f, [](Synth& s) { Gunshot(s, 0.8f); Laser(s, 600, 150, 0.4f, 0.5f); }},
    {"teleport.wav", 0, -1000, 0, 0.7f, [](Synth& s) { s.Fm(0, 0.5f, 300, 2000, 2.5f, 5, 0, 0.6f, 0.01f, 0.2f); Sparkle(s, 2000, 6, 0.4f); }},
    {"throw_item.wav", 0, -1500, 1, 0.6f, [](Synth& s) { Whoosh(s, 700, 2000, 0.18f, 0.7f); }},
    {"tikifire.wav", 0, -1000, 0, 0.85f, [](Synth& s) { Texture(s, 2.5f, 1200, 1200, 0.5f, 0.5f); s.Grains(0, 2.5f, 60, 3000, 0.6f, 0.3f, 0.01f); s.Rumble(0, 2.5f, 200, 200, 0.4f, 0.02f, 0.0f); LoopEdges(s); }},
    {"tikispike.wav", 0, -1000, 1, 0.85f, [](Synth& s) { Whoosh(s, 2000, 4000, 0.1f, 0.5f); Impact(s, 160, 0.2f, 0.6f, 1800); }},
    {"torchgust.wav", 0, -800, 0, 0.7f, [](Synth& s) { Whoosh(s, 300, 1200, 0.8f, 0.8f); s.Rumble(0, 0.8f, 500, 200, 0.4f, 0.2f, 0.3f); }},
    {"torchlight.wav", 0, -1000, 0, 0.7f, [](Synth& s) { s.Noise(0, 0.1f, 3000, 2000, 1.0f, 0.5f, 0.003f, 0.03f); s.Rumble(0.03f, 0.9f, 600, 1500, 0.6f, 0.1f, 0.35f); s.Grains(0.05f, 0.8f, 20, 3000, 0.5f, 0.2f, 0.01f); }},
    {"torchlightshort.wav", 0, -1000, 0, 0.7f, [](Synth& s) { s.Noise(0, 0.08f, 3000, 2000, 1.0f, 0.5f, 0.003f, 0.03f); s.Rumble(0.02f, 0.4f, 600, 1200, 0.6f, 0.05f, 0.15f); }},
    {"turretlaser.wav", 0, -1000, 1, 0.7f, [](Synth& s) { Laser(s, 2500, 900, 0.2f, 2.0f); Laser(s, 1250, 450, 0.2f, 1.0f); }},
    {"ufo_loop.wav", 0, -1200, 0, 0.45f, [](Synth& s) { s.Fm(0, 1.0f, 300, 300, 0.25f, 2.5f, 2.5f, 0.5f, 0.1f, 0.0f); s.Tone(0, 1.0f, 600, 600, Wave::Sine, 0.2f, 0.1f, 0.0f, 6, 0.08f); const int n = static_cast<int>(s.Samples().size()); for (int i = 0; i < n; ++i) s.Samples()[i] *= std::min(1.0f, (n - i) / 4000.0f); }},
    {"ufo_shot.wav", 0, -1200, 1, 0.7f, [](Synth& s) { Laser(s, 900, 2400, 0.25f, 0.5f); }},
    {"uhoh.wav", 0, kDry, 0, 0.7f, [](Synth& s) { s.Voice(0, 0.2f, 330, 360, 4, 3, 0.7f, 0.1f); s.Voice(0.25f, 0.3f, 260, 220, 3, 3, 0.7f, 0.1f); }},
    {"up.wav", 0, kDry, 0, 0.5f, [](Synth& s) { Blip(s, 520, 700, 0.07f); }},
    {"vanish.wav", 0, -1000, 0, 0.7f, [](Synth& s) { s.Noise(0, 0.4f, 800, 6000, 1.5f, 0.5f, 0.01f, 0.15f); Sparkle(s, 1800, 5, 0.35f); }},
    {"volcanoshot.wav", 0, -700, 1, 0.9f, [](Synth& s) { Explosion(s, 0.3f, 0.7f); s.Noise(0.05f, 0.6f, 2000, 4000, 1.0f, 0.3f, 0.02f, 0.2f); }},
    {"vomitflies.wav", 0, -1200, 0, 0.6f, [](Synth& s) { s.Noise(0, 0.4f, 400, 200, 1.2f, 0.7f, 0.01f, 0.15f); for (int i = 0; i < 3; ++i) s.Tone(0.1f, 0.8f, 170.0f + 25 * i, 190.0f + 25 * i, Wave::Saw, 0.12f, 0.1f, 0.3f, 12.0f + i, 0.05f); s.Lowpass(3000); }},
    {"vsnake_sizzle.wav", 0, -1200, 1, 0.75f, [](Synth& s) { s.Noise(0, 0.5f, 6000, 4000, 0.8f, 0.6f, 0.005f, 0.2f); s.Grains(0, 0.4f, 20, 5000, 0.4f, 0.3f, 0.008f); }},
    {"waterstream.wav", 0, -1200, 0, 0.5f, [](Synth& s) { Texture(s, 3.0f, 1500, 1500, 0.6f, 0.5f); for (int i = 0; i < 20; ++i) s.Bubble(s.Range(0.05f, 2.8f), s.Range(700, 1600), 0.12f, 0.05f); LoopEdges(s); }},
    {"webshot.wav", 0, -1200, 1, 0.6f, [](Synth& s) { s.Noise(0, 0.25f, 4000, 1500, 2.0f, 0.6f, 0.002f, 0.08f); }},
    {"whip.wav", 0, -1500, 1, 0.75f, [](Synth& s) { Whoosh(s, 800, 3500, 0.12f, 0.6f); s.Noise(0.11f, 0.03f, 4000, 3000, 1.0f, 0.8f, 0.0005f, 0.008f); }},
    {"worm_block_destroy.wav", 0, -800, 1, 0.85f, [](Synth& s) { s.Noise(0, 0.4f, 600, 250, 1.0f, 0.8f, 0.003f, 0.12f); Rubble(s, 500, 15, 0.4f); s.Bubble(0.05f, 200, 0.4f, 0.1f); }},
    {"worm_block_regen.wav", 0, -800, 1, 0.7f, [](Synth& s) { s.Noise(0, 0.5f, 250, 700, 1.5f, 0.7f, 0.2f, 0.1f); for (int i = 0; i < 4; ++i) s.Bubble(s.Range(0.05f, 0.4f), s.Range(200, 400), 0.25f, 0.08f); }},
    {"worm_contact.wav", 0, -800, 1, 0.8f, [](Synth& s) { s.Noise(0, 0.2f, 500, 250, 1.2f, 0.8f, 0.002f, 0.06f); s.Bubble(0.01f, 220, 0.4f, 0.07f); }},
    {"worm_contact2.wav", 0, -800, 1, 0.8f, [](Synth& s) { s.Noise(0, 0.22f, 450, 220, 1.2f, 0.8f, 0.002f, 0.07f); s.Bubble(0.02f, 260, 0.4f, 0.07f); }},
    {"worm_contact3.wav", 0, -800, 1, 0.8f, [](Synth& s) { s.Noise(0, 0.18f, 550, 280, 1.2f, 0.8f, 0.002f, 0.05f); s.Bubble(0.01f, 180, 0.4f, 0.08f); }},
    {"worm_eats.wav", 0, -700, 0, 0.65f, [](Synth& s) { for (int i = 0; i < 3; ++i) s.Noise(i * 0.22f, 0.2f, 500, 200, 1.0f, 0.8f, 0.01f, 0.07f); Roar(s, 60, 0.9f, 0.3f); }},
    {"worm_tounge_wiggle.wav", 0, -800, 0, 0.7f, [](Synth& s) { s.Noise(0, 0.6f, 400, 900, 2.0f, 0.6f, 0.05f, 0.2f); s.Tone(0, 0.6f, 120, 160, Wave::Triangle, 0.3f, 0.05f, 0.2f, 9, 0.2f); }},
    {"yama_faceoff.wav", 0, -400, 0, 0.75f, [](Synth& s) { Roar(s, 65, 1.8f, 0.25f); s.Tone(0, 1.8f, 55, 41, Wave::Saw, 0.3f, 0.3f, 0.8f); }},
    {"yama_slam.wav", 0, -400, 1, 0.98f, [](Synth& s) { Impact(s, 45, 0.8f, 0.9f, 300); s.Rumble(0, 1.2f, 800, 100, 0.7f, 0.001f, 0.4f); s.Drive(2.0f); }},
    {"yamaspew.wav", 0, -600, 0, 0.85f, [](Synth& s) { s.Rumble(0, 1.0f, 1500, 3000, 0.8f, 0.05f, 0.5f); s.Noise(0, 1.0f, 500, 900, 1.0f, 0.4f, 0.05f, 0.4f); }},
    {"yeti_roar.wav", 0, -700, 0, 0.65f, [](Synth& s) { Roar(s, 120, 1.2f, 0.2f); }},
    {"yeti_toss.wav", 0, -1000, 1, 0.8f, [](Synth& s) { s.Voice(0, 0.3f, 150, 110, 0, 3, 0.6f, 0.3f, 6, 0.03f, 0.1f); Whoosh(s, 400, 1200, 0.3f, 0.5f); }},
    {"zap.wav", 0, -1000, 1, 0.8f, [](Synth& s) { s.Noise(0, 0.3f, 5000, 2000, 0.7f, 0.7f, 0.001f, 0.08f); for (int i = 0; i < 5; ++i) Click(s, s.Range(2000, 6000), 0.6f, i * 0.025f); }},
    {"zombie_jump.wav", 0, -1200, 1, 0.7f, [](Synth& s) { s.Voice(0, 0.25f, 110, 150, 4, 0, 0.6f, 0.4f, 5, 0.05f, 0.3f); Jump(s, 150, 300, 0.2f, Wave::Triangle); }},
};
// clang-format on

}  // namespace

// Hands out the one table by reference, without copying it; it lives until the program ends, so
// callers may keep the reference. The table is filled at run time before main, so it must not be
// read from the initialiser of a global in another source file, where the order is not fixed. A
// new sound needs only a new row in the table.
const std::vector<SoundRecipe>& SoundRecipes() {
    // The table itself is local to this file and const, so this is the way to it from outside, and
    // callers can read but not change the rows.
    return kRecipes;
}

}  // namespace datagen
