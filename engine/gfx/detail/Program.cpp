/*
 * Builds a GL program from stage sources and feeds its uniforms, textures, images and buffers from
 * property sets. The constructor compiles and links, then Reflect and ReflectBlocks turn what the
 * linked program uses into slots keyed by interned property id, fixing texture units and buffer
 * bindings once. Apply later walks those slots, takes the value from the first set that has one
 * and binds or uploads it. Plain uniform values are stored in the GL program, so a slot remembers
 * the stamp it last uploaded and skips repeats; bindings are shared between programs and are made
 * again on each Apply.
 */
#include "engine/gfx/detail/Program.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/Error.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/PropertySet.h"
#include "engine/gfx/detail/Resources.h"
#include "engine/gfx/detail/StateCache.h"

namespace lumo::gfx::detail {
namespace {

const char* StageName(GLenum stage) {
    switch (stage) {
        case GL_VERTEX_SHADER: return "vertex";
        case GL_FRAGMENT_SHADER: return "fragment";
        case GL_COMPUTE_SHADER: return "compute";
        default: return "unknown";
    }
}

// The reported length counts the terminator and is 0 when there is no log. The buffer holds at
// least one character, so a length of 0 yields an empty string, and 42 yields at most 41
// characters once cut at the terminator.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(std::max(length, 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

// Sized and cut like ShaderLog. Must run before the program is deleted, as the log goes with it.
std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(std::max(length, 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

std::string Legend(std::string_view legend) {
    return legend.empty() ? std::string() : "\n(" + std::string(legend) + ")";
}

// Returns a shader the caller must delete. On failure the shader is deleted here, after its log is
// read, and the error is thrown with the label, stage and legend.
GLuint Compile(const StageSource& source, const std::string& label, std::string_view legend) {
    const GLuint shader = glCreateShader(source.stage);
    // The #version line, then the stage's defines, then the rest.
    const std::string_view code = source.code;
    // GLSL wants #version before anything else, so the defines can't simply go in front. For
    // "#version 320 es" and a newline, the newline is at index 15 and the split at 16. Source
    // without a #version line splits at 0, which puts the defines first.
    const std::size_t split = code.starts_with("#version") ? code.find('\n') + 1 : 0;
    const std::string_view parts[] = {code.substr(0, split), source.defines, code.substr(split)};
    const GLchar* texts[3];
    GLint lengths[3];
    for (int i = 0; i < 3; ++i) {
        texts[i] = parts[i].empty() ? "" : parts[i].data();  // GL refuses null strings
        // Explicit lengths, because the pieces are views with no terminator of their own. GL joins
        // them with nothing in between, so the defines must end in a newline.
        lengths[i] = static_cast<GLint>(parts[i].size());
    }
    glShaderSource(shader, 3, texts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    const std::string log = ShaderLog(shader);
    glDeleteShader(shader);
    Fail(label + ": " + StageName(source.stage) + " stage failed to compile:\n" + log +
         Legend(legend));
}

// Samplers and images a material or kernel can bind, with the texture kind each reads.
struct OpaqueType {
    GLenum type;
    Opaque opaque;
    // The target a texture must have to be bound here; Live compares the two.
    GLenum target;
    // True for samplers that compare depth. Live wants the texture's depth compare setting to
    // match, except for images.
    bool shadow;
    // What a sampler reads when no property set gives it a texture. Images have None, as Apply
    // leaves an image unit alone when it has no value.
    DefaultTexture fallback;
};

// Reflect treats a type found here as a texture binding and other types as plain values, so a new
// sampler or image type needs a row. Defaults exist for the float samplers without comparison and
// for sampler2DShadow; the other rows have None.
constexpr OpaqueType OPAQUE_TYPES[] = {
    {GL_SAMPLER_2D, Opaque::Sampler, GL_TEXTURE_2D, false, DefaultTexture::White2D},
    {GL_SAMPLER_3D, Opaque::Sampler, GL_TEXTURE_3D, false, DefaultTexture::White3D},
    {GL_SAMPLER_CUBE, Opaque::Sampler, GL_TEXTURE_CUBE_MAP, false, DefaultTexture::WhiteCube},
    {GL_SAMPLER_2D_ARRAY, Opaque::Sampler, GL_TEXTURE_2D_ARRAY, false,
     DefaultTexture::White2DArray},
    {GL_SAMPLER_2D_SHADOW, Opaque::Sampler, GL_TEXTURE_2D, true, DefaultTexture::Shadow2D},
    {GL_SAMPLER_CUBE_SHADOW, Opaque::Sampler, GL_TEXTURE_CUBE_MAP, true, DefaultTexture::None},
    {GL_SAMPLER_2D_ARRAY_SHADOW, Opaque::Sampler, GL_TEXTURE_2D_ARRAY, true, DefaultTexture::None},
    {GL_INT_SAMPLER_2D, Opaque::Sampler, GL_TEXTURE_2D, false, DefaultTexture::None},
    {GL_INT_SAMPLER_3D, Opaque::Sampler, GL_TEXTURE_3D, false, DefaultTexture::None},
    {GL_INT_SAMPLER_CUBE, Opaque::Sampler, GL_TEXTURE_CUBE_MAP, false, DefaultTexture::None},
    {GL_INT_SAMPLER_2D_ARRAY, Opaque::Sampler, GL_TEXTURE_2D_ARRAY, false, DefaultTexture::None},
    {GL_UNSIGNED_INT_SAMPLER_2D, Opaque::Sampler, GL_TEXTURE_2D, false, DefaultTexture::None},
    {GL_UNSIGNED_INT_SAMPLER_3D, Opaque::Sampler, GL_TEXTURE_3D, false, DefaultTexture::None},
    {GL_UNSIGNED_INT_SAMPLER_CUBE, Opaque::Sampler, GL_TEXTURE_CUBE_MAP, false,
     DefaultTexture::None},
    {GL_UNSIGNED_INT_SAMPLER_2D_ARRAY, Opaque::Sampler, GL_TEXTURE_2D_ARRAY, false,
     DefaultTexture::None},
    {GL_IMAGE_2D, Opaque::Image, GL_TEXTURE_2D, false, DefaultTexture::None},
    {GL_IMAGE_3D, Opaque::Image, GL_TEXTURE_3D, false, DefaultTexture::None},
    {GL_IMAGE_CUBE, Opaque::Image, GL_TEXTURE_CUBE_MAP, false, DefaultTexture::None},
    {GL_IMAGE_2D_ARRAY, Opaque::Image, GL_TEXTURE_2D_ARRAY, false, DefaultTexture::None},
    {GL_INT_IMAGE_2D, Opaque::Image, GL_TEXTURE_2D, false, DefaultTexture::None},
    {GL_INT_IMAGE_3D, Opaque::Image, GL_TEXTURE_3D, false, DefaultTexture::None},
    {GL_INT_IMAGE_CUBE, Opaque::Image, GL_TEXTURE_CUBE_MAP, false, DefaultTexture::None},
    {GL_INT_IMAGE_2D_ARRAY, Opaque::Image, GL_TEXTURE_2D_ARRAY, false, DefaultTexture::None},
    {GL_UNSIGNED_INT_IMAGE_2D, Opaque::Image, GL_TEXTURE_2D, false, DefaultTexture::None},
    {GL_UNSIGNED_INT_IMAGE_3D, Opaque::Image, GL_TEXTURE_3D, false, DefaultTexture::None},
    {GL_UNSIGNED_INT_IMAGE_CUBE, Opaque::Image, GL_TEXTURE_CUBE_MAP, false, DefaultTexture::None},
    {GL_UNSIGNED_INT_IMAGE_2D_ARRAY, Opaque::Image, GL_TEXTURE_2D_ARRAY, false,
     DefaultTexture::None},
};

// Null tells Reflect that the type is a plain uniform, which holds because IsUnbindable types are
// rejected before this is called.
const OpaqueType* FindOpaque(GLenum type) {
    for (const OpaqueType& opaque : OPAQUE_TYPES)
        if (opaque.type == type) return &opaque;
    return nullptr;
}

// Opaque types with no texture kind of ours behind them.
bool IsUnbindable(GLenum type) {
    switch (type) {
        case GL_SAMPLER_2D_MULTISAMPLE:
        case GL_INT_SAMPLER_2D_MULTISAMPLE:
        case GL_UNSIGNED_INT_SAMPLER_2D_MULTISAMPLE:
        case GL_SAMPLER_2D_MULTISAMPLE_ARRAY:
        case GL_SAMPLER_BUFFER:
        case GL_SAMPLER_CUBE_MAP_ARRAY:
        case GL_SAMPLER_CUBE_MAP_ARRAY_SHADOW:
        case GL_IMAGE_BUFFER:
        case GL_IMAGE_CUBE_MAP_ARRAY: return true;
        default: return false;
    }
}

const char* KindName(GLenum target) {
    switch (target) {
        case GL_TEXTURE_2D: return "2D";
        case GL_TEXTURE_3D: return "3D";
        case GL_TEXTURE_CUBE_MAP: return "cube";
        case GL_TEXTURE_2D_ARRAY: return "2D array";
        default: return "unknown";
    }
}

// Bools count as Int, because GL accepts them through the integer upload calls.
enum class Scalar { Float, Int, UInt };

struct UniformShape {
    Scalar scalar;
    // Scalars in one array element, so 9 for a mat3; 0 means Upload has nothing to send.
    int components;
};

UniformShape ShapeOf(GLenum type) {
    switch (type) {
        case GL_FLOAT: return {Scalar::Float, 1};
        case GL_FLOAT_VEC2: return {Scalar::Float, 2};
        case GL_FLOAT_VEC3: return {Scalar::Float, 3};
        case GL_FLOAT_VEC4: return {Scalar::Float, 4};
        case GL_FLOAT_MAT3: return {Scalar::Float, 9};
        case GL_FLOAT_MAT4: return {Scalar::Float, 16};
        case GL_INT:
        case GL_BOOL: return {Scalar::Int, 1};
        case GL_INT_VEC2:
        case GL_BOOL_VEC2: return {Scalar::Int, 2};
        case GL_INT_VEC3:
        case GL_BOOL_VEC3: return {Scalar::Int, 3};
        case GL_INT_VEC4:
        case GL_BOOL_VEC4: return {Scalar::Int, 4};
        case GL_UNSIGNED_INT: return {Scalar::UInt, 1};
        case GL_UNSIGNED_INT_VEC2: return {Scalar::UInt, 2};
        case GL_UNSIGNED_INT_VEC3: return {Scalar::UInt, 3};
        case GL_UNSIGNED_INT_VEC4: return {Scalar::UInt, 4};
        default: return {Scalar::Float, 0};
    }
}

// Values already in the declared type and whole elements go straight from the set; short
// ones are padded with zeros and floats and ints convert, through the program's scratch
// space (sized at link for its largest uniform).
void Upload(const UniformSlot& slot, const PropertyValue& value, const PropertySet& set,
            std::vector<float>& scratchFloats, std::vector<GLint>& scratchInts) {
    const UniformShape shape = ShapeOf(slot.type);
    if (shape.components == 0) return;
    // Values beyond what the uniform declares are dropped.
    const int given = std::min(value.count, shape.components * slot.arraySize);
    // Rounds up to whole elements, at least one. Five floats for a vec3[4] give (5 + 2) / 3 = 2
    // elements and 6 scalars, so one zero is added; three floats for a vec4 give 1 element with w
    // = 0. An empty value sends one element of zeros.
    const int count = std::max(1, (given + shape.components - 1) / shape.components);
    const int needed = count * shape.components;
    const bool floatsGiven = value.kind == PropertyKind::Floats;
    const bool floatsDeclared = shape.scalar == Scalar::Float;
    // One of the two is set, by the declared type rather than the given one; the upload switch
    // below reads the matching pointer.
    struct {
        const float* floats;
        const GLint* ints;
    } data{nullptr, nullptr};
    if (floatsGiven == floatsDeclared && given == needed) {
        data.floats = floatsGiven ? set.Floats(value) : nullptr;
        data.ints = floatsGiven ? nullptr : set.Ints(value);
    } else if (floatsDeclared) {
        // Stays inside the scratch space: given is capped at the uniform's full size, so needed
        // can't exceed it, and Reflect sized the vectors for the largest uniform.
        std::fill_n(scratchFloats.begin(), needed, 0.0f);
        for (int i = 0; i < given; ++i)
            scratchFloats[i] =
                floatsGiven ? set.Floats(value)[i] : static_cast<float>(set.Ints(value)[i]);
        data.floats = scratchFloats.data();
    } else {
        std::fill_n(scratchInts.begin(), needed, 0);
        // Floats are cut toward zero: 2.9 becomes 2 and -2.9 becomes -2.
        for (int i = 0; i < given; ++i)
            scratchInts[i] =
                floatsGiven ? static_cast<GLint>(set.Floats(value)[i]) : set.Ints(value)[i];
        data.ints = scratchInts.data();
    }
    const GLint at = slot.location;
    switch (slot.type) {
        case GL_FLOAT: glUniform1fv(at, count, data.floats); break;
        case GL_FLOAT_VEC2: glUniform2fv(at, count, data.floats); break;
        case GL_FLOAT_VEC3: glUniform3fv(at, count, data.floats); break;
        case GL_FLOAT_VEC4: glUniform4fv(at, count, data.floats); break;
        // No transpose, so the values must be in column-major order, tightly packed as 9 floats
        // per matrix.
        case GL_FLOAT_MAT3: glUniformMatrix3fv(at, count, GL_FALSE, data.floats); break;
        case GL_FLOAT_MAT4: glUniformMatrix4fv(at, count, GL_FALSE, data.floats); break;
        case GL_INT:
        case GL_BOOL: glUniform1iv(at, count, data.ints); break;
        case GL_INT_VEC2:
        case GL_BOOL_VEC2: glUniform2iv(at, count, data.ints); break;
        case GL_INT_VEC3:
        case GL_BOOL_VEC3: glUniform3iv(at, count, data.ints); break;
        case GL_INT_VEC4:
        case GL_BOOL_VEC4: glUniform4iv(at, count, data.ints); break;
        case GL_UNSIGNED_INT:
            // Unsigned values travel as ints and are reinterpreted bit for bit, so -1 arrives as
            // 4294967295.
            glUniform1uiv(at, count, reinterpret_cast<const GLuint*>(data.ints));
            break;
        case GL_UNSIGNED_INT_VEC2:
            glUniform2uiv(at, count, reinterpret_cast<const GLuint*>(data.ints));
            break;
        case GL_UNSIGNED_INT_VEC3:
            glUniform3uiv(at, count, reinterpret_cast<const GLuint*>(data.ints));
            break;
        case GL_UNSIGNED_INT_VEC4:
            glUniform4uiv(at, count, reinterpret_cast<const GLuint*>(data.ints));
            break;
        default: break;
    }
}

// The texture a value holds; one destroyed since it was set is an error, never a silent read of
// whatever took its GL name.
// The texture must also be of the kind the uniform reads: a cube map for a samplerCube, a
// compared depth texture for a shadow sampler.
const TextureSlot& Live(const PropertyValue& value, std::span<const PropertySet* const> sources,
                        const UniformSlot& slot) {
    const TextureSlot* texture = Textures().Find(value.texture);
    // Images skip the depth compare test, since they read texels directly and no comparison takes
    // place.
    if (texture && texture->target == slot.target &&
        (slot.opaque == Opaque::Image || texture->depthCompare == slot.shadow))
        return *texture;
    // Reached on failure only. The owner is found by address: the set whose entry for this slot is
    // this very value. If none matches, the general word stays.
    std::string owner = "properties";
    for (const PropertySet* source : sources)
        if (source && source->Find(slot.id) == &value) owner = source->Owner();
    // The name comes from the value itself, so it can still be reported when the texture is gone.
    const std::string prefix = owner + ": texture '" + PropertyName(value.objectName) +
                               "' of property '" + PropertyName(slot.id) + "'";
    if (!texture) Fail(prefix + " was destroyed");
    // The causes are ruled out in turn: destroyed, then wrong kind, which leaves a depth compare
    // mismatch for the last message.
    if (texture->target != slot.target)
        Fail(prefix + " is a " + KindName(texture->target) + " texture, the uniform reads " +
             KindName(slot.target) + " ones");
    Fail(prefix + (slot.shadow ? " has no depth compare, the uniform is a shadow sampler"
                               : " has depth compare on, the uniform is no shadow sampler"));
}

// Returns the GL name of the buffer the value holds, or throws naming the set, buffer and block if
// its handle no longer finds one.
unsigned LiveBuffer(const PropertyValue& value, std::span<const PropertySet* const> sources,
                    const UniformSlot& slot) {
    if (const BufferSlot* buffer = Buffers().Find(value.buffer)) return buffer->name;
    std::string owner = "properties";
    for (const PropertySet* source : sources)
        if (source && source->Find(slot.id) == &value) owner = source->Owner();
    Fail(owner + ": buffer '" + PropertyName(value.objectName) + "' of block '" +
         PropertyName(slot.id) + "' was destroyed");
}

}  // namespace

Program::Program(std::span<const StageSource> stages, std::string programLabel,
                 std::string_view legend)
    : label(std::move(programLabel)) {
    std::vector<GLuint> shaders;
    // A destructor doesn't run when its constructor throws, so each failure path here deletes what
    // it made. This one frees the stages compiled before the one that failed.
    try {
        for (const StageSource& stage : stages) shaders.push_back(Compile(stage, label, legend));
    } catch (...) {
        for (GLuint shader : shaders) glDeleteShader(shader);
        throw;
    }
    handle = glCreateProgram();
    for (GLuint shader : shaders) glAttachShader(handle, shader);
    glLinkProgram(handle);
    // Attached shaders are only marked for deletion; GL frees them along with the program.
    for (GLuint shader : shaders) glDeleteShader(shader);
    GLint ok = GL_FALSE;
    glGetProgramiv(handle, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = ProgramLog(handle);
        glDeleteProgram(handle);
        handle = 0;
        Fail(label + ": link failed:\n" + log + Legend(legend));
    }
    try {
        Reflect();
    } catch (...) {
        // Reflect made this program current through the mirror, so the mirror must drop the name
        // before it is deleted. The link failure above comes before any such use.
        Driver::Get().state.ForgetProgram(handle);
        glDeleteProgram(handle);
        handle = 0;
        throw;
    }
    const bool compute = std::any_of(stages.begin(), stages.end(), [](const StageSource& s) {
        return s.stage == GL_COMPUTE_SHADER;
    });
    // GL raises an error if a program without a compute stage is asked for its work group size.
    if (compute) {
        GLint size[3] = {0, 0, 0};
        glGetProgramiv(handle, GL_COMPUTE_WORK_GROUP_SIZE, size);
        workGroupSize = glm::uvec3(size[0], size[1], size[2]);
    }
}

// Leaves 0 in the source, so its destructor deletes nothing. The GL name stays the same, so the
// state mirror needs no update.
Program::Program(Program&& other) noexcept
    : handle(std::exchange(other.handle, 0)),
      label(std::move(other.label)),
      slots(std::move(other.slots)),
      scratchFloats(std::move(other.scratchFloats)),
      scratchInts(std::move(other.scratchInts)),
      workGroupSize(other.workGroupSize) {}

Program::~Program() {
    if (handle == 0) return;
    // The Driver may already be gone at this point; then there is no mirror to correct and the GL
    // delete is enough.
    if (Driver* driver = Driver::Current()) driver->state.ForgetProgram(handle);
    glDeleteProgram(handle);
}

// Makes one slot per plain uniform, arrays included, but one per element for sampler and image
// arrays, as each element takes its own texture. Leaves the program current, since glUniform1i
// acts on the current program.
void Program::Reflect() {
    GLint count = 0;
    glGetProgramiv(handle, GL_ACTIVE_UNIFORMS, &count);
    GLint nameLength = 0;
    glGetProgramiv(handle, GL_ACTIVE_UNIFORM_MAX_LENGTH, &nameLength);
    std::string name(std::max(nameLength, 1), '\0');
    int nextTextureUnit = 0;
    Driver::Get().state.UseProgram(handle);  // sampler units are set once, here
    for (GLint index = 0; index < count; ++index) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(handle, index, nameLength, &length, &size, &type, name.data());
        const GLint location = glGetUniformLocation(handle, name.c_str());
        if (location < 0) continue;  // a member of a uniform block
        std::string_view uniform(name.data(), length);
        // GL reports an array as "_Colors[0]"; properties are set under "_Colors".
        if (uniform.ends_with("[0]")) uniform.remove_suffix(3);
        // Must come before FindOpaque, whose null would let such a type pass as a plain uniform.
        LUMO_CHECK(!IsUnbindable(type),
                   label + ": uniform '" + std::string(uniform) +
                       "' is a multisample, buffer or cube-array sampler or image, which "
                       "nothing here can bind");
        const OpaqueType* opaque = FindOpaque(type);
        if (!opaque) {
            UniformSlot slot;
            slot.id = InternProperty(uniform);
            slot.type = type;
            slot.location = location;
            slot.arraySize = size;
            // A vec4[8] needs 4 * 8 = 32 scalars. Both vectors grow together to the largest
            // uniform, so Upload can convert in either direction without allocating per draw.
            const std::size_t scalars = static_cast<std::size_t>(ShapeOf(type).components) * size;
            if (scalars > scratchFloats.size()) {
                scratchFloats.resize(scalars);
                scratchInts.resize(scalars);
            }
            slots.push_back(slot);
            continue;
        }
        // Each element of a sampler or image array is its own slot: "_Maps" is element 0,
        // "_Maps[2]" element 2.
        for (GLint element = 0; element < size; ++element) {
            UniformSlot slot;
            const std::string elementName =
                std::string(uniform) + "[" + std::to_string(element) + "]";
            slot.id = InternProperty(element == 0 ? uniform : std::string_view(elementName));
            slot.type = type;
            slot.location =
                element == 0 ? location : glGetUniformLocation(handle, elementName.c_str());
            slot.opaque = opaque->opaque;
            slot.target = opaque->target;
            slot.shadow = opaque->shadow;
            if (opaque->opaque == Opaque::Sampler) {
                LUMO_CHECK(
                    nextTextureUnit < MAX_TEXTURE_UNITS,
                    label + ": more than " + std::to_string(MAX_TEXTURE_UNITS) + " textures");
                // Units are handed out in reflection order across the whole program: a sampler2D
                // followed by a sampler array of 3 gets 0, then 1 to 3.
                slot.unit = nextTextureUnit++;
                slot.fallback = DefaultTextureName(opaque->fallback);
                glUniform1i(slot.location, slot.unit);
            } else {
                // GLES doesn't let glUniform1i change an image unit, so the one declared in the
                // source is read back and kept.
                glGetUniformiv(handle, slot.location, &slot.unit);  // layout(binding = N)
            }
            slots.push_back(slot);
        }
    }
    ReflectBlocks();
}

// Uniform and storage blocks are set by block name. The renderer binds its own LumoView at 0;
// uniform blocks the source leaves at binding 0 get theirs from 1 up.
void Program::ReflectBlocks() {
    GLint maxBindings = 0;
    glGetIntegerv(GL_MAX_UNIFORM_BUFFER_BINDINGS, &maxBindings);
    int nextBinding = 1;
    for (const GLenum interface : {GL_UNIFORM_BLOCK, GL_SHADER_STORAGE_BLOCK}) {
        GLint count = 0;
        glGetProgramInterfaceiv(handle, interface, GL_ACTIVE_RESOURCES, &count);
        for (GLint index = 0; index < count; ++index) {
            char name[256];
            GLsizei length = 0;
            glGetProgramResourceName(handle, interface, index, sizeof name, &length, name);
            const std::string_view block(name, length);
            // Gets no slot, so a property of that name can't replace the renderer's own buffer.
            if (block == "LumoView") continue;
            const GLenum property = GL_BUFFER_BINDING;
            GLint binding = 0;
            glGetProgramResourceiv(handle, interface, index, 1, &property, 1, nullptr, &binding);
            UniformSlot slot;
            slot.id = InternProperty(block);
            slot.opaque =
                interface == GL_UNIFORM_BLOCK ? Opaque::UniformBlock : Opaque::StorageBlock;
            slot.target =
                interface == GL_UNIFORM_BLOCK ? GL_UNIFORM_BUFFER : GL_SHADER_STORAGE_BUFFER;
            // Storage blocks keep the binding from their source, as GLES has no call to change it
            // after linking.
            if (interface == GL_UNIFORM_BLOCK && binding == 0) {
                binding = nextBinding++;
                glUniformBlockBinding(handle, index, binding);
            }
            // Tested after the assignment above, so bindings handed out here are held to the
            // limits too.
            LUMO_CHECK(binding < MAX_BUFFER_BINDINGS && binding < maxBindings,
                       label + ": block '" + std::string(block) + "' binds at " +
                           std::to_string(binding) + ", beyond the " +
                           std::to_string(MAX_BUFFER_BINDINGS) + " kept");
            slot.unit = binding;
            slots.push_back(slot);
        }
    }
}

// Null when the linked program has no slot under this id, which includes uniforms the GL compiler
// removed as unused.
const UniformSlot* Program::FindSlot(int id) const {
    for (const UniformSlot& slot : slots)
        if (slot.id == id) return &slot;
    return nullptr;
}

void Program::Apply(StateCache& state, std::span<const PropertySet* const> sources) {
    // The program must already be current: Upload's glUniform calls go to whichever program is in
    // use, and nothing here selects it.
    for (UniformSlot& slot : slots) {
        const PropertyValue* value = nullptr;
        const PropertySet* from = nullptr;
        // Earlier sets override later ones, and null entries are skipped. The search ends at the
        // first value found, even one of the wrong kind, so a number set under a sampler's name
        // hides a texture in a later set and the sampler gets its fallback.
        for (const PropertySet* source : sources)
            if (source && (value = source->Find(slot.id))) {
                from = source;
                break;
            }
        if (slot.opaque == Opaque::Sampler) {
            const bool given = value && value->kind == PropertyKind::Texture;
            state.BindTexture(slot.unit, slot.target,
                              given ? Live(*value, sources, slot).name : slot.fallback);
        } else if (slot.opaque == Opaque::UniformBlock || slot.opaque == Opaque::StorageBlock) {
            // With no buffer given, the binding point is left as it was; blocks have no fallback.
            if (value && value->kind == PropertyKind::Buffer)
                state.BindBufferBase(slot.target, slot.unit, LiveBuffer(*value, sources, slot));
        } else if (slot.opaque == Opaque::Image) {
            // Cube, array and 3D images bind every layer.
            if (value && value->kind == PropertyKind::Image)
                glBindImageTexture(slot.unit, Live(*value, sources, slot).name, value->mipLevel,
                                   slot.target == GL_TEXTURE_2D ? GL_FALSE : GL_TRUE, 0,
                                   GL_READ_WRITE, value->imageFormat);
        } else if (value && value->stamp != slot.appliedStamp &&
                   (value->kind == PropertyKind::Floats || value->kind == PropertyKind::Ints)) {
            // Stamps are compared without regard to which set the value came from, so two
            // different values must not share one. A uniform that no set provides keeps what the
            // program last stored.
            slot.appliedStamp = value->stamp;
            Upload(slot, *value, *from, scratchFloats, scratchInts);
        }
    }
}

}  // namespace lumo::gfx::detail
