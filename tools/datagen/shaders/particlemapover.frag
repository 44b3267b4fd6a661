// The ambient particles, drawn into the light map cleared to clear black, laid
// over the scene: the map holds their colours already weighed by their cover
// and, in its alpha, how much of the scene they hide.
in vec2 v_uv;

void main() {
    o_colour = texture(diffuse_texture, v_uv);
}
