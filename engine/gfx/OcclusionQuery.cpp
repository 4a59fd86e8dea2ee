/*
 * Wraps one GL query that tells whether draws between Begin and End left visible samples.
 */
#include "engine/gfx/OcclusionQuery.h"

#include "engine/gfx/detail/GL.h"

namespace lumo::gfx {

OcclusionQuery::OcclusionQuery() { glGenQueries(1, &query); }

OcclusionQuery::~OcclusionQuery() { glDeleteQueries(1, &query); }

void OcclusionQuery::Begin() {
    glBeginQuery(GL_ANY_SAMPLES_PASSED_CONSERVATIVE, query);
    begun = true;
}

void OcclusionQuery::End() { glEndQuery(GL_ANY_SAMPLES_PASSED_CONSERVATIVE); }

bool OcclusionQuery::ResultReady() const {
    // The name becomes a query object only at its first glBeginQuery; asking before that is a GL
    // error.
    if (!begun) return false;
    GLuint ready = GL_FALSE;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT_AVAILABLE, &ready);
    return ready == GL_TRUE;
}

bool OcclusionQuery::AnySamplesPassed() const {
    if (!begun) return false;
    GLuint passed = GL_FALSE;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);
    return passed == GL_TRUE;
}

}  // namespace lumo::gfx
