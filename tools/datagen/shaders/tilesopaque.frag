// Tiles from a batch whose texels are all opaque, drawn at full opacity, under
// the light of the tiles: what tiles.frag gives them, written over what is
// under them instead of blended with an alpha of 1.
in vec2 v_uv;
in vec2 v_frame;

void main() {
    vec3 c = texture(diffuse_texture, v_uv).rgb;
    o_colour = vec4(c * FrontLight(v_frame), 1.0);
}
