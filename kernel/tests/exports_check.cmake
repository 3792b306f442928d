# Checks the dynamic symbol table of libnuvcore.so against the kernel's interface: every nuv...
# function is declared in a public header and exported, and nothing but the nuv... functions,
# the NUVKernel classes and the members of the model records is exported.
#   cmake -DNM=<nm> -DLIBRARY=<libnuvcore.so> -DHEADERS=<include/nuvcore> -P exports_check.cmake

set(functions
  # Writing the store
  nuvWriteFile
  # Opening projects, sessions, project info and filters
  nuvSetFile nuvSetSession nuvGetProjectInfo nuvSetProjectInfo nuvSetHistory nuvSetFilter
  nuvSetIndexFilter nuvSetDocumentFileNameFilter nuvSetDocumentMetaDataFilter
  nuvSetDocumentMetaDataFilterName nuvGetIndexFilter nuvGetDocumentFileNameFilter
  nuvGetDocumentMetaDataFilter nuvGetDocumentMetaDataFilterName
  # Documents
  nuvGetNoDocuments nuvGetDocument nuvGetFirstDocument nuvGetNextDocument
  nuvGetNoDocumentsInSubIndex nuvGetNoAllDocumentsInSubIndex nuvGetDocumentInSubIndex
  nuvGetDocumentExisting nuvGetDocumentPath nuvGetDocumentFileName nuvSetDocumentFileName
  nuvGetDocumentFileExtension nuvSetDocumentFileExtension nuvGetDocumentFileSize
  nuvSetDocumentFileSize nuvGetDocumentCreationDate nuvSetDocumentCreationDate
  nuvGetDocumentAccessDate nuvSetDocumentAccessDate nuvGetDocumentModifyingDate
  nuvSetDocumentModifyingDate nuvGetDocumentChecksum nuvSetDocumentChecksum
  nuvGetDocumentVersion nuvSetDocumentVersion nuvGetDocumentUniqueId nuvSetDocumentUniqueId
  nuvGetDocumentNewer nuvGetDocumentDocumentType nuvGetDocumentBaseIndex
  # Document life and indexing
  nuvInsertDocument nuvRemoveDocument nuvCopyDocument nuvCopyDocumentIndex
  nuvUpdateDocumentType nuvChangeDocumentTypeState nuvGetDocumentTypeState
  nuvSetDocumentBaseIndex nuvCheckDocumentBaseIndex nuvSetDocumentSubIndex
  nuvCheckDocumentSubIndex nuvClearDocumentSubIndices
  # Index tree and folder editing
  nuvGetFirstBaseIndex nuvGetBaseIndexListNoRootElements nuvGetBaseIndexListRootElement
  nuvGetSubIndexListNoRootElements nuvGetSubIndexListRootElement nuvGetSubIndexTypeCount
  nuvGetSubIndexType nuvGetIndexListNoChildren nuvGetIndexListChild nuvGetIndexListID
  nuvGetIndexListName nuvGetIndexListDescription nuvGetIndexParent nuvGetIndexByName
  nuvInsertBaseIndex nuvInsertSubIndex nuvSetBaseIndexName nuvSetSubIndexName
  nuvDeleteSubIndex nuvSetIndexExternalSession
  # Element lines, several-documents table and type access
  nuvGetDocumentNoElementLines nuvGetDocumentElementLine nuvSetDocumentElementLine
  nuvGetDocumentSimpleElement nuvStartInitGetDocumentsNoElementLines
  nuvAddDocumentGetDocumentsNoElementLines nuvFinishInitGetDocumentsNoElementLines
  nuvGetMultipleDocumentsHeaderElementLine nuvGetAllDocumentsHeaderElementLine
  nuvGetMultipleDocumentsDocumentElementLine nuvGetNoSimpleElementsInDocuments
  nuvGetSimpleElementInDocuments nuvGetSimpleElementID nuvGetSimpleElementDescription
  nuvGetNoDocumentTypes nuvGetDocumentType nuvGetDocumentTypeDescription
  nuvGetDocumentTypeComplexElementType nuvGetBaseIndexType nuvGetIndexTypeDescription
  nuvGetIndexTypeComplexElementType nuvGetComplexElementTypeNext
  nuvGetComplexElementTypeDescription nuvGetComplexElementTypeID
  nuvGetComplexElementTypeSimpleElementType nuvGetSimpleElementTypeNext
  nuvGetSimpleElementTypeDescription nuvGetSimpleElementTypeID nuvGetDoc nuvGetItem
)

# Type information and vtables of the polymorphic NUVKernel classes: a program built with
# -fsanitize=undefined (or one that catches or casts them) needs them from the library.
set(type_information
  _ZTIN9NUVKernel10ReleaseLogE _ZTSN9NUVKernel10ReleaseLogE _ZTVN9NUVKernel10ReleaseLogE
  _ZTIN9NUVKernel10ReleaseLog12DummyOStreamE _ZTVN9NUVKernel10ReleaseLog12DummyOStreamE
  _ZTTN9NUVKernel10ReleaseLog12DummyOStreamE
  _ZTIN9NUVKernel10ReleaseLog12DummyOStream9DummyBuffE
  _ZTVN9NUVKernel10ReleaseLog12DummyOStream9DummyBuffE)

# Mangled prefixes of what may be exported besides the functions: the NUVKernel namespace
# (members, const members, typeinfo, typeinfo names, vtables, VTTs, thunks) and the members of
# the model records.
set(allowed
  "^_ZN9NUVKernel" "^_ZNK9NUVKernel" "^_ZT[ISVT]N9NUVKernel" "^_ZTh[n0-9_]+N9NUVKernel"
  "^_ZTv[n0-9_]+N9NUVKernel")
foreach(record base_index_type sub_index_type document_type complex_element_type
        simple_element_type user_defined_type complex_element_type_reference
        simple_element_type_reference user_defined_type_reference base_index sub_index
        document session)
  string(LENGTH ${record} n)
  list(APPEND allowed "^_ZNK?${n}${record}")
endforeach()

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE table RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}: ${err}")
endif()

file(GLOB headers ${HEADERS}/*.h)
set(declarations "")
foreach(h ${headers})
  file(READ ${h} text)
  string(APPEND declarations "${text}\n")
endforeach()

set(failures "")
string(REPLACE "\n" ";" lines "${table}")
set(exported "")
foreach(line ${lines})
  if(line MATCHES "^[0-9a-fA-F]* *([A-Za-z]) ([^ ]+)$")
    set(kind ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    if(name MATCHES "^nuv")
      list(FIND functions ${name} at)
      if(at EQUAL -1)
        list(APPEND failures "exported but not part of the interface: ${name}")
      elseif(NOT kind STREQUAL "T")
        list(APPEND failures "exported as '${kind}', not as a function: ${name}")
      endif()
      list(APPEND exported ${name})
    else()
      set(ok FALSE)
      foreach(pattern ${allowed})
        if(name MATCHES "${pattern}")
          set(ok TRUE)
          break()
        endif()
      endforeach()
      if(NOT ok)
        list(APPEND failures "exported outside the interface: ${name}")
      endif()
    endif()
  endif()
endforeach()

foreach(symbol ${type_information})
  if(NOT table MATCHES " ${symbol}\n")
    list(APPEND failures "type information not exported: ${symbol}")
  endif()
endforeach()

foreach(f ${functions})
  list(FIND exported ${f} at)
  if(at EQUAL -1)
    list(APPEND failures "not exported: ${f}")
  endif()
  if(NOT declarations MATCHES "NUVCORE_API[^;{}]*[ *]${f}\\(")
    list(APPEND failures "not declared NUVCORE_API in ${HEADERS}: ${f}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " report)
  message(FATAL_ERROR "Interface check of ${LIBRARY} failed:\n  ${report}")
endif()
list(LENGTH functions count)
message(STATUS "All ${count} nuv functions declared and exported, with the classes' type "
               "information; nothing else leaks out.")
